#include "cli/json_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ampworks::cli {

std::string shortestFloatText(float value) {
    if (!std::isfinite(value)) return "null";
    if (value == std::trunc(value) && std::fabs(value) < 1e15f) {
        char whole[32];
        std::snprintf(whole, sizeof whole, "%.0f", double(value));
        return whole[0] == '-' && whole[1] == '0' && whole[2] == 0 ? "0" : whole;
    }
    // Nine significant digits always read back; the first precision that does is shortest.
    char text[48];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, double(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

std::string doubleText(double value) {
    if (!std::isfinite(value)) return "null";
    char text[48];
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    }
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
