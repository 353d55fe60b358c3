// SPDX-License-Identifier: MIT
// The floor for `ampworks calc vdrop --csv`: a plain loop that reads the same rows, checks
// them as the form does, works out the drop with the same single-precision formula from the
// same table of resistances, and writes the same bytes with std::to_chars. calc_bench.py
// builds it with the program's own float flags and checks that its output is the program's.
//
// Usage: vdrop_floor FILE  (a header of length,volts,amps,size,material, then plain rows)
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "tables/electrical.h"

namespace {

constexpr std::string_view voltages[] = {"12",  "24",  "110", "115", "120", "208", "220",
                                         "230", "240", "277", "440", "460", "480"};
constexpr std::string_view voltageList = "12, 24, 110, 115, 120, 208, 220, 230, 240, 277, 440, 460, 480";

bool wholeNumber(std::string_view s) {
    if (s.empty() || s.size() > 3) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

float number(std::string_view s) {
    float v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// The shortest text that reads back as v, in fixed notation. to_chars settles a tie between two
// shortest decimals on the even one and the program on the one further from zero: a tie is a
// value whose exact decimal has one place more (ending in 5), which a float has when it is
// m x 2^-s with m odd and s that place count.
void put(std::string& out, float v) {
    char text[48];
    char* end = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed).ptr;
    const char* point = std::find(text, end, '.');
    const int places = point == end ? 0 : int(end - point - 1);
    int e = 0;
    auto m = static_cast<std::uint64_t>(std::ldexp(std::fabs(std::frexp(v, &e)), 24));
    int s = 24 - e;
    while (m != 0 && m % 2 == 0 && s > 0) {
        m /= 2;
        --s;
    }
    char exact[64];
    const char* exactEnd =
        s == places + 1 ? std::to_chars(exact, exact + sizeof exact, v, std::chars_format::fixed, s).ptr : exact;
    if (exactEnd - exact == end - text + (places == 0 ? 2 : 1) &&
        std::equal(text, end, exact)) {  // to_chars took the one nearer zero: the other, its last digit up by one
        const bool negative = text[0] == '-';
        std::string up(negative ? text + 1 : text, end);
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
        if (negative) up.insert(up.begin(), '-');
        float back = 0;
        std::from_chars(up.data(), up.data() + up.size(), back);
        if (back == v) {
            out += up;
            return;
        }
    }
    out.append(text, end);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::FILE* in = std::fopen(argv[1], "rb");
    if (!in) return 1;
    std::string out = "length,volts,amps,size,material,drop_volts,volts_at_load,percent_drop,error\n", errors;
    std::vector<std::string_view> cells;
    char line[4096];
    int status = 0;
    std::fgets(line, sizeof line, in);  // the header
    for (long row = 2; std::fgets(line, sizeof line, in); ++row) {
        std::string_view rest(line, std::strcspn(line, "\r\n"));
        cells.clear();
        for (size_t comma; (comma = rest.find(',')) != std::string_view::npos; rest.remove_prefix(comma + 1))
            cells.push_back(rest.substr(0, comma));
        cells.push_back(rest);
        if (cells.size() != 5) return 1;
        const std::string_view length = cells[0], volts = cells[1], amps = cells[2], size = cells[3],
                               material = cells[4];
        for (std::string_view c : cells) out.append(c).push_back(',');
        std::string why;
        bool listed = false;
        for (std::string_view v : voltages) listed = listed || v == volts;
        const auto index = ampworks::wireSizeIndexOf(size);
        const char m = material.size() == 1 ? char(material[0] & ~0x20) : 0;
        if (!wholeNumber(length))
            why = "--length: " + std::string(length) + " is not a whole number, 0 to 999";
        else if (!listed)
            why = "--volts: " + std::string(volts) + " is not one of " + std::string(voltageList);
        else if (!wholeNumber(amps))
            why = "--amps: " + std::string(amps) + " is not a whole number, 0 to 999";
        else if (!index)
            why = "--size: " + std::string(size) + " is not a wire size";
        else if (m != 'C' && m != 'A')
            why = "--material: " + std::string(material) + " is not one of C, A";
        if (!why.empty()) {
            out += ",,,\"" + why + "\"\n";
            errors += "ampworks calc vdrop: row " + std::to_string(row) + ": " + why + "\n";
            status = 1;
            continue;
        }
        const float ohms = ampworks::conductorResistance(
            m == 'C' ? ampworks::Material::copper : ampworks::Material::aluminium, *index);
        const float x = ohms / 1000.0f, source = number(volts);
        const float drop = number(length) * number(amps) * x * 2.0f;
        put(out, drop);
        out += ',';
        put(out, source - drop);
        out += ',';
        put(out, drop / source * 100.0f);
        out += ",\n";
        if (out.size() >= 65536) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fwrite(errors.data(), 1, errors.size(), stderr);
    std::fclose(in);
    return status;
}
