// SPDX-License-Identifier: MIT
#include "ui/format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ampworks {

namespace {

// Seven significant digits of |value| with trailing zeros dropped, and the decimal
// exponent of the first digit (value = d.ddd x 10^exp10).
void sevenDigits(float value, std::string& digits, int& exp10) {
    char buf[32];
    // "%.6e" gives "d.dddddde+XX", so buf[0] is the first digit, buf + 2 the six after the point
    // and buf + 9 the signed exponent. 12.5 prints as "1.250000e+01", which leaves digits "125"
    // and exp10 1. NaN and infinity have no such layout, and formatNumberBare returns for them
    // before coming here.
    std::snprintf(buf, sizeof buf, "%.6e", std::fabs(double(value)));
    digits.assign(1, buf[0]);
    digits.append(buf + 2, 6);
    exp10 = std::atoi(buf + 9);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// |value| rounded to `decimals` places, halves away from zero, as "int.frac" digits
// (the integer part without leading zeros, possibly empty). A double is m x 2^e exactly, so
// |value| x 10^d = m x 5^d x 2^(d+e) is rounded with one shift of a 128-bit integer.
__extension__ typedef unsigned __int128 Wide;  // GCC and Clang, the browser's too

// Returns false with both strings untouched when the integer route cannot serve, and roundDecimal
// then takes the text route. 0.125 at two places: m is 2^52 and n is 25 x 2^52, the shift is 53,
// and adding 2^52 before shifting gives 13, so the parts come out as "" and "13".
bool roundDecimalExact(double value, int decimals, std::string& intPart, std::string& fracPart) {
    if (decimals > 9) return false;
    int e = 0;
    const double mantissa = std::frexp(std::fabs(value), &e);  // value = mantissa x 2^e, mantissa in [0.5, 1)
    // A double carries 53 significant bits, so scaling the mantissa by 2^53 gives a whole number
    // and the conversion loses nothing.
    const auto m = static_cast<Wide>(std::ldexp(mantissa, 53));
    e -= 53;
    Wide n = m;
    for (int i = 0; i < decimals; ++i) n *= 5;  // below 2^53 x 5^9 < 2^74
    // The fives of 10^d are already in n, so its twos merge with the binary exponent and one shift
    // does the rest.
    const int shift = -(decimals + e);
    if (shift > 0) {
        // Adding half of the divisor first makes a half round up in magnitude. From a shift of 100
        // on, n is below 2^74 and far under half a unit, so the result is 0, and no shift reaches
        // the width of the type, where it would be undefined.
        n = shift >= 100 ? 0 : (n + (Wide(1) << (shift - 1))) >> shift;
    } else {
        if (-shift > 40) return false;  // beyond what 128 bits hold: the long way
        n <<= -shift;
    }
    char digits[48];
    int len = 0;
    // Digits come out lowest first, and the loop runs at least once so that zero still gives a
    // digit. Padding to decimals + 1 digits makes the split below valid: 0.05 at two places gives
    // "5", padded to "500", reversed to "005", split into "0" and "05".
    do {
        digits[len++] = char('0' + int(n % 10));
        n /= 10;
    } while (n != 0);
    while (len < decimals + 1) digits[len++] = '0';
    std::reverse(digits, digits + len);
    intPart.assign(digits, size_t(len - decimals));
    fracPart.assign(digits + len - decimals, size_t(decimals));
    // A whole part of nothing but zeros becomes empty; formatField decides whether a zero is shown
    // there.
    const size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? std::string() : intPart.substr(nz);
    return true;
}

// The same through the value's decimal expansion, for magnitudes beyond 128 bits.
void roundDecimal(double value, int decimals, std::string& intPart, std::string& fracPart) {
    if (roundDecimalExact(value, decimals, intPart, fracPart)) return;
    char buf[512];
    // The largest double has 309 digits before the point, so with the point and 60 places it still
    // fits the buffer.
    std::snprintf(buf, sizeof buf, "%.60f", std::fabs(value));
    std::string s(buf);
    auto dot = s.find('.');
    std::string ip = s.substr(0, dot);
    std::string fp = s.substr(dot + 1);
    bool roundUp = false;
    if (int(fp.size()) > decimals) {
        // A half rounds away from zero, so the first digit dropped settles the direction.
        roundUp = fp[decimals] >= '5';
        fp.resize(decimals);
    }
    // Joining the two parts lets a carry run from the fraction into the whole part. "99" and "9"
    // rounded up pass through "000" to "1000"; the split below counts from the end, so the extra
    // digit lands in the whole part and gives "100" and "0".
    std::string all = ip + fp;
    if (roundUp) {
        int i = int(all.size()) - 1;
        while (i >= 0 && all[i] == '9') all[i--] = '0';
        if (i < 0)
            all.insert(all.begin(), '1');
        else
            ++all[i];
    }
    intPart = all.substr(0, all.size() - decimals);
    fracPart = all.substr(all.size() - decimals);
    size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? std::string() : intPart.substr(nz);
}

// Lays one number out right-aligned in its picture field. -0.5 in "##.##" has width 5, and sign,
// point and decimals use 4, so a zero fits and gives "-0.50"; in "#.##" no position is left and it
// shows as "-.50".
std::string formatField(double value, int intPositions, bool point, int decimals, bool dollar) {
    // A value that is no number at all (a division by zero) shows as an overflow.
    if (!std::isfinite(value)) return "%" + formatNumberBare(float(value));
    std::string ip, fp;
    roundDecimal(value, decimals, ip, fp);
    // Zero is judged after rounding, so -0.001 at two places loses its minus sign.
    bool isZero = ip.empty() && fp.find_first_not_of('0') == std::string::npos;
    bool negative = value < 0 && !isZero;
    // The "$$" adds two positions, one for the sign it prints and one for a digit, so "$$##.##"
    // holds "$123.50" exactly. A minus sign gets no position of its own and uses up one of these.
    int width = intPositions + (dollar ? 2 : 0) + (point ? 1 + decimals : 0);
    std::string body = ip;
    std::string prefix = std::string(negative ? "-" : "") + (dollar ? "$" : "");
    // A zero goes before the point when a digit position is free for it.
    if (body.empty()) {
        int used = int(prefix.size()) + (point ? 1 + decimals : 0);
        // Without a point the zero is the whole number, so it is put in even when there is no
        // room.
        if (!point || width - used >= 1) body = "0";
    }
    std::string text = prefix + body + (point ? "." + fp : "");
    if (int(text.size()) > width) return "%" + text;
    return std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::string formatNumberBare(float value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0) return "0";
    std::string digits;
    int e = 0;
    sevenDigits(value, digits, e);
    int n = int(digits.size());
    std::string body;
    // Leading zeros after the point count toward the seven places. .0000125 has four zeros and
    // three digits and stays plain; .00001234 needs eight and becomes "1.234E-05".
    if (e >= 7 || (e < 0 && (-e - 1) + n > 7)) {
        body = digits.substr(0, 1);
        if (n > 1) body += "." + digits.substr(1);
        char ebuf[16];
        std::snprintf(ebuf, sizeof ebuf, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
        body += ebuf;
    } else if (e >= 0) {
        // Trailing zeros were dropped from digits, so whole numbers get them back: 1200 arrives as
        // "12" with e = 3 and two zeros are appended.
        std::string ip = digits.substr(0, std::min(n, e + 1));
        ip.append(std::max(0, e + 1 - n), '0');
        body = ip;
        if (n > e + 1) body += "." + digits.substr(e + 1);
    } else {
        body = "." + std::string(-e - 1, '0') + digits;
    }
    return (value < 0 ? "-" : "") + body;
}

std::string formatNumber(float value) {
    std::string bare = formatNumberBare(value);
    return (bare[0] == '-' ? "" : " ") + bare + " ";
}

std::string formatPicture(std::string_view pic, std::initializer_list<PictureValue> values) {
    std::string out;
    auto next = values.begin();
    size_t i = 0;
    while (i < pic.size()) {
        char c = pic[i];
        // A single "$", or a "." with no "#" after it, does not start a field and is copied as a
        // literal.
        bool dollar = c == '$' && i + 1 < pic.size() && pic[i + 1] == '$';
        bool numeric = c == '#' || dollar || (c == '.' && i + 1 < pic.size() && pic[i + 1] == '#');
        if (numeric) {
            // Literals already passed stay in the output: "## of ##" with the one value 5 gives "
            // 5 of ".
            if (next == values.end()) break;
            size_t j = i + (dollar ? 2 : 0);
            int intPositions = 0, decimals = 0;
            bool point = false;
            while (j < pic.size() && pic[j] == '#') {
                ++intPositions;
                ++j;
            }
            // A point right after the digit positions belongs to the field even with no "#" behind
            // it, so "##." prints 12 as "12.".
            if (j < pic.size() && pic[j] == '.') {
                point = true;
                ++j;
                while (j < pic.size() && pic[j] == '#') {
                    ++decimals;
                    ++j;
                }
            }
            // A value of the wrong kind still uses up its field: text in a number field prints as
            // 0, and a number in a text field as empty text.
            const double* v = std::get_if<double>(&*next);
            out += formatField(v ? *v : 0.0, intPositions, point, decimals, dollar);
            ++next;
            i = j;
        } else if (c == '\\' || c == '&' || c == '!') {
            size_t width = 1;
            size_t j = i + 1;
            if (c == '\\') {
                size_t close = pic.find('\\', i + 1);
                // A backslash opens a text field only if another follows with nothing but blanks
                // between; otherwise it is copied as a literal.
                if (close == std::string_view::npos || pic.find_first_not_of(' ', i + 1) < close) {
                    out += c;
                    ++i;
                    continue;
                }
                // Both backslashes count as positions, so two blanks between them make a field of
                // four.
                width = close - i + 1;
                j = close + 1;
            }
            if (next == values.end()) break;
            const std::string* s = std::get_if<std::string>(&*next);
            std::string text = s ? *s : std::string();
            if (c == '&')
                out += text;
            else {
                // Pads short text with blanks and cuts long text; "!" has width 1 and so keeps the
                // first character.
                text.resize(width, ' ');
                out += text;
            }
            ++next;
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

float readNumber(std::string_view text) {
    // Digits with at most one point, seven or fewer: N / 10^k divided in double is within
    // 2^-53 of the value, far nearer than any float midpoint it is not on, so rounding that
    // to float gives strtof's float.
    if (!text.empty() && text.size() <= 8) {
        long digits = 0;
        int count = 0, places = -1;
        bool plain = true;
        for (char c : text) {
            if (c == '.' && places < 0) {
                places = 0;
            } else if (c >= '0' && c <= '9') {
                digits = digits * 10 + (c - '0');
                ++count;
                if (places >= 0) ++places;
            } else {
                plain = false;
                break;
            }
        }
        // A sign, blank, exponent or second point clears plain and sends the text to the general
        // reader below, as does a lone "." through its count of 0. "12.50" gives digits 1250 and
        // places 2, hence 12.5. Seven digits at most also keep places within the powers table.
        if (plain && count > 0 && count <= 7) {
            static constexpr double powers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
            return float(double(digits) / powers[places < 0 ? 0 : places]);
        }
    }
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    // The accepted characters are copied out so that strtof sees nothing else. It would read
    // hexadecimal or "inf" by itself, and it needs a terminated string, which a view does not
    // promise.
    std::string num;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) num += text[i++];
    bool digits = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        num += text[i++];
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        num += text[i++];
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            num += text[i++];
            digits = true;
        }
    }
    if (!digits) return 0.0f;
    // A "d" exponent is rewritten with "e", as strtof does not know it: "1D3" reads as 1000. The
    // exponent counts only when digits follow, so "5e" reads as 5.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        size_t j = i + 1;
        std::string ex = "e";
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) ex += text[j++];
        bool expDigits = false;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            ex += text[j++];
            expDigits = true;
        }
        if (expDigits) num += ex;
    }
    return std::strtof(num.c_str(), nullptr);
}

// nearbyint follows the current rounding mode; under the default one 2.5 gives 2 and 3.5 gives 4.
int roundHalfEven(float value) { return int(std::nearbyint(value)); }

// The result is a view into the caller's characters and must not outlive them. Tabs are not blanks
// here.
std::string_view trimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string singleSpaced(std::string_view s) {
    std::string out;
    bool blank = false;
    for (char c : s) {
        if (c == ' ') {
            // A blank is only noted here and written before the next other character, so trailing
            // blanks are dropped; leading ones are not noted while out is empty.
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

}  // namespace ampworks
