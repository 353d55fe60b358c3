// SPDX-License-Identifier: MIT
#include "ui/screen_text.h"

#include "console/cp437.h"

namespace ampworks {

// Turns code page 437 bytes, and the cell screen made of them, into text one character at a time.
// A blank row still gives its newline, so the text has screenRows lines.
std::string cp437ToUtf8(std::string_view text) {
    std::string out;
    for (char c : text) appendUtf8(out, cp437ToUnicode(std::uint8_t(c)));
    return out;
}

std::string screenText(const Screen& screen, bool ascii) {
    std::string out;
    for (int r = 1; r <= screenRows; ++r) {
        std::string line;
        int kept = 0;  // bytes up to the last character that is not a blank
        for (int c = 1; c <= screenCols; ++c) {
            const std::uint8_t ch = screen.at(r, c).ch;
            if (ascii)
                line += cp437ToAscii(ch);
            else
                appendUtf8(line, cp437ToUnicode(ch));
            // Measured after a whole character is added, so the trim below never splits a UTF-8
            // sequence.
            if (line.back() != ' ') kept = int(line.size());
        }
        line.resize(std::size_t(kept));
        out += line;
        out += '\n';
    }
    return out;
}

}  // namespace ampworks
