// SPDX-License-Identifier: MIT
#include "cli/json_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <algorithm>

namespace ampworks::cli {

namespace {

// The shortest decimal in fixed notation that reads back as value (positive, at most 18
// places): to_chars's, but for a tie between two shortest decimals, which it settles on the
// even one and this on the one further from zero. A tie is a value whose exact decimal has one
// place more, ending in 5: one of m x 2^-s, m odd, with s that count of places.
char* shortestFixed(float value, char* out) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = int(bits >> 23);  // the sign is clear
    std::uint32_t m = bits & 0x7FFFFFu;
    if (biased != 0) m |= 0x800000u;
    int s = biased != 0 ? 150 - biased : 149;  // value = m x 2^-s
    if (s <= 0 || s > 60) return nullptr;
    char text[80];
    const char* const begin = text;
    const char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
    const char* point = std::find(begin, end, '.');
    const int places = point == end ? 0 : int(end - point - 1);
    if (places > 18) return nullptr;
    s -= std::countr_zero(m);  // m is not 0: value is no whole number
    if (s == places + 1) {
        // The exact decimal with its last digit (a 5) dropped: the nearer one to zero.
        char exact[96];
        const char* exactEnd = std::to_chars(exact, exact + sizeof exact, value, std::chars_format::fixed, s).ptr;
        if (exactEnd - exact == (end - begin) + (places == 0 ? 2 : 1) &&
            std::equal(begin, end, static_cast<const char*>(exact))) {
            std::string up(begin, end);
            size_t d = up.size();
            while (d-- > 0) {
                if (up[d] == '.') continue;
                if (up[d] != '9') {
                    ++up[d];
                    break;
                }
                up[d] = '0';
            }
            if (d == size_t(-1)) up.insert(up.begin(), '1');
            float back = 0;
            std::from_chars(up.data(), up.data() + up.size(), back);
            if (back == value) return std::copy(up.begin(), up.end(), out);
        }
    }
    return std::copy(begin, end, out);
}

}  // namespace

char* putShortestFloat(char* out, float value) {
    if (!std::isfinite(value)) return std::copy_n("null", 4, out);
    if (value == std::trunc(value) && std::fabs(value) < 1e15f)
        return std::to_chars(out, out + 24, std::int64_t(value)).ptr;
    char* const at = out;
    if (value < 0) *out++ = '-';
    if (char* end = shortestFixed(std::fabs(value), out)) return end;
    // Nine significant digits always read back; the first precision that does is shortest.
    char text[48];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, double(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return std::copy(text, text + std::strlen(text), at);
}

void appendShortestFloat(std::string& out, float value) {
    char text[shortestFloatMax];
    out.append(text, putShortestFloat(text, value));
}

std::string shortestFloatText(float value) {
    std::string text;
    appendShortestFloat(text, value);
    return text;
}

std::string doubleText(double value) {
    if (!std::isfinite(value)) return "null";
    if (value == std::trunc(value) && std::fabs(value) < 1e15) return std::to_string(std::int64_t(value));
    char text[48];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

std::string jsonString(std::string_view s) {
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
            ++i;
        } else if (c == '\n' || c == '\r' || c == '\t') {
            out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
            ++i;
        } else if (c < 0x80) {
            out += char(c);
            ++i;
        } else {
            // One UTF-8 sequence as it stands, or U+FFFD for a byte that begins none.
            const std::size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
            bool good = n != 0 && i + n <= s.size();
            for (std::size_t k = 1; good && k < n; ++k) good = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
            if (good && n == 3) {
                const unsigned char d = static_cast<unsigned char>(s[i + 1]);
                good = !(c == 0xE0 && d < 0xA0) && !(c == 0xED && d >= 0xA0);
            }
            if (good && n == 4) {
                const unsigned char d = static_cast<unsigned char>(s[i + 1]);
                good = !(c == 0xF0 && d < 0x90) && !(c == 0xF4 && d >= 0x90);
            }
            if (good) {
                out.append(s.substr(i, n));
                i += n;
            } else {
                out += "\xEF\xBF\xBD";
                ++i;
            }
        }
    }
    return out + "\"";
}

JsonValue JsonValue::raw(std::string text) {
    JsonValue v;
    v.text_ = std::move(text);
    return v;
}

JsonValue JsonValue::object() {
    JsonValue v;
    v.kind_ = Kind::object;
    return v;
}

JsonValue JsonValue::array() {
    JsonValue v;
    v.kind_ = Kind::array;
    return v;
}

JsonValue& JsonValue::add(std::string key, JsonValue v) {
    members_.emplace_back(std::move(key), std::move(v));
    return *this;
}

JsonValue& JsonValue::push(JsonValue v) {
    members_.emplace_back(std::string(), std::move(v));
    return *this;
}

std::string JsonValue::dump(int indent) const {
    std::string out;
    dumpTo(out, indent, 0);
    return out;
}

void JsonValue::dumpTo(std::string& out, int indent, int depth) const {
    if (kind_ == Kind::raw) {
        out += text_;
        return;
    }
    const char open = kind_ == Kind::object ? '{' : '[', close = kind_ == Kind::object ? '}' : ']';
    out += open;
    if (members_.empty()) {
        out += close;
        return;
    }
    auto newline = [&](int d) {
        if (indent < 0) return;
        out += '\n';
        out.append(std::size_t(indent * d), ' ');
    };
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (i) out += indent < 0 ? ", " : ",";
        newline(depth + 1);
        if (kind_ == Kind::object) out += jsonString(members_[i].first) + ": ";
        members_[i].second.dumpTo(out, indent, depth + 1);
    }
    newline(depth);
    out += close;
}

}  // namespace ampworks::cli
