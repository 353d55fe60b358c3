// SPDX-License-Identifier: MIT
#include "cli/text.h"

#include <cctype>

namespace ampworks::cli {

namespace {

constexpr std::size_t helpWidth = 79;

}  // namespace

std::string printable(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    // Bytes from 0x80 up pass unchanged, so UTF-8 survives. The cast matters where char is signed:
    // those bytes would be negative and count as below 0x20.
    for (char c : s) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
    return out;
}

std::string normalised(std::string_view s) {
    std::string out;
    bool blank = false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s.compare(i, 2, "\xC2\xB0") == 0) {  // the degree sign in UTF-8, and its C or F
            // With the loop's own step this skips three bytes or two, so "75°C" becomes "75". Any
            // letter after the sign goes, not just C or F.
            i += (i + 2 < s.size() && std::isalpha(static_cast<unsigned char>(s[i + 2]))) ? 2 : 1;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isspace(c)) {
            // A blank is only noted here and written before the next kept character, which drops
            // those at either end.
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += char(std::tolower(c));
    }
    return out;
}

std::string wrapped(const std::string& first, const std::string& text, std::size_t indent) {
    std::string out = first, line;
    size_t column = first.size();
    size_t from = 0;
    while (from < text.size()) {
        size_t to = text.find(' ', from);
        if (to == std::string::npos) to = text.size();
        const std::string word = text.substr(from, to - from);
        from = to + 1;
        if (word.empty()) continue;
        // Nothing stands after the indent yet, so the word goes in with no blank or break before
        // it, even if it is too long for the line.
        const bool fresh = column <= indent;
        // The 1 is the blank between: at column 70 a word of 8 just fits and one of 9 starts a new
        // line.
        if (!fresh && column + 1 + word.size() > helpWidth) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (!fresh) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
    }
    return out + "\n";
}

std::string joined(const std::vector<std::string>& items, std::string_view between) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) out += (i ? std::string(between) : "") + items[i];
    return out;
}

}  // namespace ampworks::cli
