// SPDX-License-Identifier: MIT
#include "cli/json_text.h"

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <algorithm>

namespace ampworks::cli {

namespace {

__extension__ typedef unsigned __int128 Wide;  // GCC and Clang, the browser's too

// The decimal digits of n into text (at least 48 bytes); their count.
int digitsOf(Wide wide, char* text) {
    int len = 0;
    while (wide > ~std::uint64_t(0)) {
        text[len++] = char('0' + int(wide % 10));
        wide /= 10;
    }
    auto n = static_cast<std::uint64_t>(wide);  // the rest in 64 bits, where division is cheap
    do {
        text[len++] = char('0' + int(n % 10));
        n /= 10;
    } while (n != 0);
    std::reverse(text, text + len);
    return len;
}

// The digits n of the nearest decimal with p places inside the interval (low, high) over
// 2^den, for the fewest places from 0 up to maxPlaces; bounds count when even.
template <typename T>
std::optional<std::pair<T, int>> fewestPlaces(T low, T high, T mid, int den, bool even, int maxPlaces) {
    const T one = T(1) << den;
    T scale = 1;
    for (int p = 0; p <= maxPlaces; ++p, scale *= 10) {
        const T lo = low * scale, hi = high * scale;
        T nLow = (lo + one - 1) >> den, nHigh = hi >> den;
        if ((lo & (one - 1)) == 0 && !even) ++nLow;
        if ((hi & (one - 1)) == 0 && !even) --nHigh;
        if (nLow > nHigh) continue;
        const T nearest = (mid * scale + (one >> 1)) >> den;
        return std::pair{std::max(nLow, std::min(nHigh, nearest)), p};
    }
    return std::nullopt;
}

// The shortest decimal within the interval of reals that round to value, by exact integer
// arithmetic: value = m x 2^-s, its neighbours' midpoints (2m -+ 1) x 2^-(s+1) (the lower one
// nearer at a power of two). Ties read back to an even mantissa, so those bounds count only
// for an even one. Nothing for values it does not cover.
bool shortestByIntervals(float value, std::string& out) {
    int e = 0;
    const float mantissa = std::frexp(value, &e);  // value = mantissa x 2^e, mantissa in [0.5, 1)
    const auto m = static_cast<std::uint64_t>(std::ldexp(mantissa, 24));
    const int s = 24 - e;  // value = m x 2^-s
    if (s <= 0 || s > 60) return false;
    const bool even = m % 2 == 0;
    const bool powerOfTwo = m == (std::uint64_t(1) << 23) && value > std::numeric_limits<float>::min();
    // Bounds and value over the common denominator 2^den.
    const int den = s + 2;
    const std::uint64_t low = powerOfTwo ? 4 * m - 1 : 4 * m - 2, high = 4 * m + 2, mid = 4 * m;
    std::optional<std::pair<Wide, int>> found;
    // Below 2^26 x 10^11 and a denominator below 2^62 every step fits 64 bits, where it is cheap.
    if (den <= 62) {
        if (const auto narrow = fewestPlaces<std::uint64_t>(low, high, mid, den, even, 11))
            found = std::pair{Wide(narrow->first), narrow->second};
    }
    if (!found) found = fewestPlaces<Wide>(low, high, mid, den, even, 18);
    if (!found) return false;
    const auto [n, p] = *found;
    char digits[48];
    const size_t count = size_t(digitsOf(n, digits)), places = size_t(p);
    if (places == 0) {
        out.append(digits, count);
    } else if (count <= places) {  // a zero before the point where there is no whole part
        out += "0.";
        out.append(places - count, '0');
        out.append(digits, count);
    } else {
        out.append(digits, count - places);
        out += '.';
        out.append(digits + count - places, places);
    }
    return true;
}

}  // namespace

void appendShortestFloat(std::string& out, float value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (value == std::trunc(value) && std::fabs(value) < 1e15f) {
        const auto whole = std::int64_t(value);
        if (whole < 0) out += '-';
        char digits[48];
        out.append(digits, size_t(digitsOf(Wide(whole < 0 ? -whole : whole), digits)));
        return;
    }
    const size_t at = out.size();
    if (value < 0) out += '-';
    if (shortestByIntervals(std::fabs(value), out)) return;
    out.resize(at);
    // Nine significant digits always read back; the first precision that does is shortest.
    char text[48];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, double(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    out += text;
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
