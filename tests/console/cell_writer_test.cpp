// SPDX-License-Identifier: MIT
// The cell writer without a terminal: its bytes go through a small terminal emulator that
// does what the capability set says (with or without bce, ech, am/xenl), and the emulated
// terminal must show the cell screen exactly.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/cell_writer.h"
#include "console/cp437.h"
#include "console/glyph.h"

namespace ampworks {
namespace {

// xterm-256color's strings.
TerminalCapabilities xterm() {
    // The full set from which variants takes things away. Its strings have to stay within what
    // Emulator understands, because a sequence unknown to it fails the test.
    TerminalCapabilities c;
    c.cup = "\033[%i%p1%d;%p2%dH";
    c.ech = "\033[%p1%dX";
    c.sgr0 = "\033(B\033[m";
    // Three ranges: 0 to 7 give 30 to 37, 8 to 15 give 90 to 97, and the rest 38;5;n. So 15
    // becomes 97 and 248 becomes 38;5;248. setab does the same with 4x, 10x and 48;5;n.
    c.setaf = "\033[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
    c.setab = "\033[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
    c.bold = "\033[1m";
    c.blink = "\033[5m";
    c.rev = "\033[7m";
    c.smul = "\033[4m";
    c.civis = "\033[?25l";
    c.cnorm = "\033[?12l\033[?25h";
    c.cvvis = "\033[?12;25h";
    c.clear = "\033[H\033[2J";
    c.bel = "\a";
    c.op = "\033[39;49m";
    c.smam = "\033[?7h";
    c.rmam = "\033[?7l";
    c.rmkx = "\033[?1l\033>";
    c.rmcup = "\033[?1049l";
    c.cr = "\r";
    c.cuf = "\033[%p1%dC";
    c.cub = "\033[%p1%dD";
    c.cuu = "\033[%p1%dA";
    c.cud = "\033[%p1%dB";
    c.cuf1 = "\033[C";
    c.cub1 = "\b";
    c.cuu1 = "\033[A";
    c.hpa = "\033[%i%p1%dG";
    c.vpa = "\033[%i%p1%dd";
    // csr with ind and ri lets the writer move rows inside a region; the cup-alone variant empties
    // all three.
    c.csr = "\033[%i%p1%d;%p2%dr";
    c.ind = "\n";
    c.ri = "\033M";
    c.bce = true;
    c.lastCellScrolls = false;
    return c;
}

// A terminal as the capability set describes it: ANSI sequences, auto margins with or
// without the pending wrap, erasing in the background colour (bce) or the default one.
class Emulator {
public:
    // A colour of -1 is the terminal's default. The ints are wide enough for a palette index or
    // for directColour plus 24 bits of red, green and blue. Reverse is kept as a flag and not
    // applied, so whoever compares cells has to swap the two colours.
    struct Cell {
        char32_t ch = ' ';
        int fore = -1, back = -1;
        bool bold = false, blink = false, reverse = false, underline = false;
    };

    Emulator(int lines, int cols, bool bce, bool xenl) : lines_(lines), cols_(cols), bce_(bce), xenl_(xenl) {
        grid_.assign(size_t(lines * cols), Cell{});
    }
    const Cell& at(int row, int col) const { return grid_[size_t(row * cols_ + col)]; }
    // Scrolls that writing a character caused (auto margins at the last cell).
    int scrolls() const { return scrolls_; }

    // Pen, cursor, margins and pending wrap carry over from call to call, but a half-read sequence
    // does not, so each call must be given whole sequences and whole UTF-8 characters. The tests
    // feed complete results of take.
    void feed(const std::string& bytes) {
        for (size_t i = 0; i < bytes.size();) {
            const unsigned char b = static_cast<unsigned char>(bytes[i]);
            if (b == 0x1b) {
                i = escape(bytes, i + 1);
            } else if (b == '\r') {
                col_ = 0, wrap_ = false, ++i;
            } else if (b == '\n') {
                lineFeed(), ++i;
            } else if (b == '\b') {
                col_ = std::max(0, col_ - 1), wrap_ = false, ++i;
            } else if (b < 0x20) {
                ++i;
            } else {
                char32_t ch = b;
                // The lead byte tells how many bytes follow, and the mask keeps its payload bits.
                // For E2 95 90 two follow and the mask is 0F: 2, then 15 hex, then 10 hex, six
                // bits apiece, give U+2550.
                int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
                if (extra) ch = b & (0x3F >> extra);
                for (int k = 1; k <= extra; ++k)
                    ch = (ch << 6) | (static_cast<unsigned char>(bytes[i + size_t(k)]) & 0x3F);
                i += size_t(1 + extra);
                put(ch);
            }
        }
    }

private:
    // What an erase or a scroll leaves behind: a space with no attributes. With bce it takes the
    // pen's background as set, even when the pen is reversed, so an erase under a reversed pen
    // shows up as a wrong colour.
    Cell blank() const {
        Cell c;
        if (bce_) c.back = pen_.back;
        return c;
    }
    Cell& cell(int row, int col) { return grid_[size_t(row * cols_ + col)]; }

    void scrollUp(int top, int bottom) {
        // Goes from the top down so that each row is read before it is overwritten; scrollDown
        // runs the other way for the same reason.
        for (int r = top; r < bottom; ++r)
            for (int c = 0; c < cols_; ++c) cell(r, c) = cell(r + 1, c);
        for (int c = 0; c < cols_; ++c) cell(bottom, c) = blank();
    }
    void scrollDown(int top, int bottom) {
        for (int r = bottom; r > top; --r)
            for (int c = 0; c < cols_; ++c) cell(r, c) = cell(r - 1, c);
        for (int c = 0; c < cols_; ++c) cell(top, c) = blank();
    }
    // The flag tells a scroll caused by writing a character from one the writer asked for with a
    // line feed. Only the first kind is counted in scrolls_. Below the region, on the terminal's
    // last line, the cursor stays where it is.
    void lineFeed(bool written = false) {
        wrap_ = false;
        if (row_ == bottom_) {
            scrollUp(top_, bottom_);
            if (written) ++scrolls_;
        } else if (row_ < lines_ - 1)
            ++row_;
    }
    void put(char32_t ch) {
        // A wrap left pending by the last column happens now, before the character is placed, so
        // it is the next character that may scroll the screen and not the one that filled the
        // line.
        if (wrap_) {
            col_ = 0;
            lineFeed(true);
        }
        Cell c = pen_;
        c.ch = ch;
        cell(row_, col_) = c;
        if (col_ < cols_ - 1)
            ++col_;
        else if (autoMargins_) {
            // With xenl the cursor waits in the last column; without it the wrap comes at once,
            // and a character in the bottom right cell scrolls the screen. When auto margins are
            // off neither happens, which is what lets the writer fill that cell between rmam and
            // smam.
            if (xenl_)
                wrap_ = true;
            else {
                col_ = 0;
                lineFeed(true);
            }
        }
    }
    // Applies the parameters from left to right, so a reset at the front of a sequence clears the
    // pen before the colours after it are set. An empty list is a reset as well. A code that is
    // not listed fails the test.
    void sgr(const std::vector<int>& p) {
        if (p.empty()) pen_ = Cell{};
        for (size_t k = 0; k < p.size(); ++k) {
            const int v = p[k];
            if (v == 0)
                pen_ = Cell{};
            else if (v == 1)
                pen_.bold = true;
            else if (v == 4)
                pen_.underline = true;
            else if (v == 5)
                pen_.blink = true;
            else if (v == 7)
                pen_.reverse = true;
            else if (v == 27)
                pen_.reverse = false;
            else if (v >= 30 && v <= 37)
                pen_.fore = v - 30;
            else if (v >= 90 && v <= 97)
                pen_.fore = v - 90 + 8;
            else if (v == 39)
                pen_.fore = -1;
            else if (v >= 40 && v <= 47)
                pen_.back = v - 40;
            else if (v >= 100 && v <= 107)
                pen_.back = v - 100 + 8;
            else if (v == 49)
                pen_.back = -1;
            else if ((v == 38 || v == 48) && k + 2 < p.size() && p[k + 1] == 5) {
                (v == 38 ? pen_.fore : pen_.back) = p[k + 2];
                // Steps over the 5 and the index, and the loop's own increment passes the 38 or
                // 48. In 38;5;16;48;5;248 the next value looked at is therefore 48 and not 5,
                // which would switch blinking on.
                k += 2;
            } else if ((v == 38 || v == 48) && k + 4 < p.size() && p[k + 1] == 2) {
                (v == 38 ? pen_.fore : pen_.back) = directColour + (p[k + 2] << 16 | p[k + 3] << 8 | p[k + 4]);
                // Four operands here: the 2 and the three colour parts.
                k += 4;
            } else
                ADD_FAILURE() << "SGR " << v;
        }
    }
    // Takes the index just after the ESC byte and returns the index of the first byte after the
    // sequence, where feed goes on reading.
    size_t escape(const std::string& s, size_t i) {
        if (i >= s.size()) return i;
        const char c = s[i];
        // A character set choice such as the (B in sgr0 is two bytes long and changes nothing
        // here, as the text arrives in UTF-8.
        if (c == '(' || c == ')') return i + 2;
        if (c == '>' || c == '=') return i + 1;
        if (c == 'D') return lineFeed(), i + 1;
        if (c == 'M') {
            wrap_ = false;
            // Reverse index: the region's rows move down when the cursor is on its top row,
            // otherwise the cursor goes up one.
            if (row_ == top_)
                scrollDown(top_, bottom_);
            else if (row_ > 0)
                --row_;
            return i + 1;
        }
        if (c != '[') {
            ADD_FAILURE() << "ESC " << c;
            return i + 1;
        }
        ++i;
        bool priv = false;
        if (i < s.size() && s[i] == '?') priv = true, ++i;
        std::vector<int> p;
        // -1 means that no digit has been read yet. A parameter left out before a semicolon is
        // stored as 0, which arg then turns into the default: ;5H gives 0 and 5, so row 1, column
        // 5.
        int n = -1;
        while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) {
            if (s[i] == ';') {
                p.push_back(n < 0 ? 0 : n);
                n = -1;
            } else
                n = (n < 0 ? 0 : n * 10) + (s[i] - '0');
            ++i;
        }
        if (n >= 0) p.push_back(n);
        std::string inter;
        while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) inter += s[i++];
        const char final = s[i++];
        auto arg = [&](size_t k, int def) { return k < p.size() && p[k] > 0 ? p[k] : def; };
        if (priv) {
            // Auto margins are the one private mode that changes the grid's behaviour. The others,
            // such as showing the cursor, are read and dropped, so cursor visibility is not tested
            // through the emulator.
            for (int v : p)
                if (v == 7) autoMargins_ = final == 'h';
            return i;
        }
        if (!inter.empty()) return i;  // cursor shape
        // Reached by colour changes as well as moves, so both cancel a pending wrap. Private modes
        // have returned before this point and leave it pending.
        wrap_ = false;
        switch (final) {
        case 'H':
            // Parameters count from 1 and the fields from 0. A place beyond the terminal is held
            // at its edge, as it is for the relative moves below.
            row_ = std::min(arg(0, 1), lines_) - 1;
            col_ = std::min(arg(1, 1), cols_) - 1;
            break;
        case 'A': row_ = std::max(row_ - arg(0, 1), 0); break;
        case 'B': row_ = std::min(row_ + arg(0, 1), lines_ - 1); break;
        case 'C': col_ = std::min(col_ + arg(0, 1), cols_ - 1); break;
        case 'D': col_ = std::max(col_ - arg(0, 1), 0); break;
        case 'G': col_ = std::min(arg(0, 1), cols_) - 1; break;
        case 'd': row_ = std::min(arg(0, 1), lines_) - 1; break;
        case 'm': sgr(p); break;
        case 'X':
            // The cursor stays where it was, so after an erase the writer has to move before it
            // can go on to the right. The erase stops at the end of the line.
            for (int k = 0; k < arg(0, 1) && col_ + k < cols_; ++k) cell(row_, col_ + k) = blank();
            break;
        case 'K':
            for (int k = col_; k < cols_; ++k) cell(row_, k) = blank();
            break;
        case 'J':
            for (Cell& x : grid_) x = blank();
            break;
        case 'r':
            // Without parameters the region is the whole terminal again. Setting it also sends the
            // cursor to the top left corner, so a move planned from the old position would land in
            // the wrong place.
            top_ = arg(0, 1) - 1;
            bottom_ = arg(1, lines_) - 1;
            row_ = col_ = 0;
            break;
        case 't': break;
        default: ADD_FAILURE() << "CSI " << final;
        }
        return i;
    }

    int lines_, cols_;
    bool bce_, xenl_;
    std::vector<Cell> grid_;
    int row_ = 0, col_ = 0;
    // wrap_ is true while the cursor waits in the last column after a character was written there;
    // the next character wraps first.
    bool wrap_ = false, autoMargins_ = true;
    // The scroll region's first and last rows, both inside it and counted from 0.
    int top_ = 0, bottom_;
    Cell pen_;
    int scrolls_ = 0;

public:
    // Has to run before the first feed, since lineFeed compares the cursor's row with bottom_ and
    // the constructor leaves that field unset.
    void setScrollRegionToScreen() { bottom_ = lines_ - 1; }
};

std::array<char32_t, 256> unicodeGlyphs() {
    std::array<char32_t, 256> g{};
    for (int c = 0; c < 256; ++c) g[size_t(c)] = cp437ToUnicode(std::uint8_t(c));
    return g;
}

// Screens as the program paints them: a frame, text in several colours, blank runs of
// one colour, the last cell, blinking, the cursor here and there or hidden; each a few
// changes after the one before.
std::vector<Screen> frames(unsigned seed, int count) {
    // The same seed gives the same screens on each call, so all the variants are compared on one
    // sequence and a failing frame number can be found again.
    std::mt19937 rng(seed);
    std::vector<Screen> out;
    Screen s;
    s.colour(7, 1);
    s.clear();
    for (int col = 1; col <= 80; ++col) {
        s.put(1, col, glyph::doubleHorizontal, s.attr());
        s.put(25, col, glyph::doubleHorizontal, s.attr());
    }
    out.push_back(s);
    for (int i = 1; i < count; ++i) {
        const int kinds = int(rng() % 7);
        const auto attr = std::uint8_t(rng() % 256);
        const int row = 1 + int(rng() % 25), col = 1 + int(rng() % 80);
        switch (kinds) {
        case 0:  // a block of blanks
            // The limits are drawn again at each test of the loops, so the rows end at different
            // columns and the block may stop early.
            for (int r = row; r <= std::min(25, row + int(rng() % 6)); ++r)
                for (int c = col; c <= std::min(80, col + int(rng() % 60)); ++c) s.put(r, c, ' ', attr);
            break;
        case 1:  // text
            // The low four bits are the foreground and the next three the background: 9E hex gives
            // 14 on 1. The top bit, blinking, is left out for text but is kept in the other kinds
            // that use attr directly.
            s.colour(attr & 15, (attr >> 4) & 7);
            s.printAt(row, col, "Metal Device Box Table");
            break;
        case 2:  // one cell
            // Gives 32 to 255, so no control code gets into a cell, while the line-drawing and
            // accented characters do.
            s.put(row, col, std::uint8_t(32 + rng() % 224), attr);
            break;
        case 3:  // the last cell
            s.put(25, 80, glyph::doubleBottomRight, attr);
            break;
        case 4:  // a row shifted by one
            // Takes the characters of the row below but keeps this row's own colours. Row 25 has
            // none below and copies itself, which changes nothing.
            for (int c = 1; c <= 80; ++c) s.put(row, c, s.at(std::min(25, row + 1), c).ch, s.at(row, c).attr);
            break;
        default: {  // rows of a list moved up or down by one, a new line coming in
            // The last row is at most 12 + 12 = 24 and at least three below the first, so there
            // are rows to move and they stay on the screen.
            const int first = 1 + int(rng() % 12), last = first + 3 + int(rng() % 10);
            const bool up = kinds == 5;
            // Runs from the end that is being overwritten, so each row is copied from a neighbour
            // that still holds its old contents.
            for (int r = up ? first : last; up ? r < last : r > first; r += up ? 1 : -1)
                for (int c = 1; c <= 80; ++c)
                    s.put(r, c, s.at(r + (up ? 1 : -1), c).ch, s.at(r + (up ? 1 : -1), c).attr);
            s.colour(attr & 15, (attr >> 4) & 7);
            s.printAt(up ? last : first, 1 + int(rng() % 40), "new entry " + std::to_string(i));
            break;
        }
        }
        s.showCursor(rng() % 3 == 0);
        s.locate(1 + int(rng() % 25), 1 + int(rng() % 80));
        out.push_back(s);
    }
    return out;
}

// caps is what the writer is told and xenl is how the emulator behaves, so the two must agree: a
// set with lastCellScrolls true goes with xenl false.
struct Variant {
    const char* name;
    TerminalCapabilities caps;
    bool xenl;
    int lines, cols;
    Palette palette = Palette::terminal;
    ColourDepth depth = ColourDepth::sixteen;
};

std::vector<Variant> variants() {
    TerminalCapabilities noBce = xterm(), noEch = xterm(), noXenl = xterm(), noXenlNoRmam = xterm(), cupOnly = xterm();
    TerminalCapabilities eight = xterm(), eightNoUnderline;
    // Colours 8 to 15 have no code in this form, so these two strings go with ColourDepth::eight.
    eight.setaf = "\033[3%p1%dm";
    eight.setab = "\033[4%p1%dm";
    // Copied after the colour strings are replaced, so the two eight-colour sets differ in smul
    // alone.
    eightNoUnderline = eight;
    eightNoUnderline.smul.clear();
    for (std::string* cap :
         {&cupOnly.cr, &cupOnly.cuf, &cupOnly.cub, &cupOnly.cuu, &cupOnly.cud, &cupOnly.cuf1, &cupOnly.cub1,
          &cupOnly.cuu1, &cupOnly.hpa, &cupOnly.vpa, &cupOnly.csr, &cupOnly.ind, &cupOnly.ri})
        cap->clear();
    noBce.bce = false;
    noEch.ech.clear();
    noXenl.lastCellScrolls = true;
    noXenlNoRmam.lastCellScrolls = true;
    noXenlNoRmam.rmam.clear();
    noXenlNoRmam.smam.clear();
    return {
        {"xterm", xterm(), true, 25, 80},
        {"no bce", noBce, true, 25, 80},
        {"no ech", noEch, true, 25, 80},
        {"am without xenl", noXenl, false, 25, 80},
        {"no xenl, no rmam", noXenlNoRmam, false, 25, 80},
        {"larger terminal", xterm(), true, 31, 100},
        {"24 rows", xterm(), true, 24, 80},
        {"24 rows without bce", noBce, true, 24, 80},
        {"cup alone: no relative moves, no scroll region", cupOnly, true, 25, 80},
        {"256 colours", xterm(), true, 25, 80, Palette::indexed},
        {"direct colour", xterm(), true, 25, 80, Palette::direct},
        {"direct colour, larger, no bce", noBce, true, 30, 90, Palette::direct},
        {"8 colours (xterm)", eight, true, 25, 80, Palette::terminal, ColourDepth::eight},
        {"8 colours, no underline", eightNoUnderline, true, 25, 80, Palette::terminal, ColourDepth::eight},
    };
}

TEST(CellWriter, TheTerminalShowsTheScreenOnEveryCapabilitySet) {
    for (const Variant& v : variants()) {
        SCOPED_TRACE(v.name);
        // One writer and one emulator live through all the frames of a variant. Each frame is sent
        // as a change to the one before, so a wrong idea of what the terminal holds shows up in a
        // later frame.
        CellWriter writer(v.caps, v.depth, unicodeGlyphs(), v.palette);
        writer.resize(v.lines, v.cols);
        Emulator term(v.lines, v.cols, v.caps.bce, v.xenl);
        term.setScrollRegionToScreen();
        // A larger terminal has the screen centred, with halves rounded down: 31 by 100 gives 3
        // rows above and 10 columns to the left, 30 by 90 gives 2 and 5. With 24 rows nothing is
        // shifted and row 25 is not compared.
        const int top = v.lines > 25 ? (v.lines - 25) / 2 : 0, left = v.cols > 80 ? (v.cols - 80) / 2 : 0;
        const int rows = std::min(v.lines, 25);
        // Without a way to write the last cell unscrolled, it is left out.
        const bool lastCellLeftOut = v.caps.lastCellScrolls && v.caps.rmam.empty();
        int frame = 0;
        for (const Screen& screen : frames(7, 120)) {
            writer.show(screen);
            term.feed(writer.take());
            // Three wrong cells are enough to show the fault; both loops stop there so that one
            // bad frame does not flood the output.
            int wrong = 0;
            for (int r = 1; r <= rows && wrong < 3; ++r)
                for (int c = 1; c <= 80 && wrong < 3; ++c) {
                    if (lastCellLeftOut && r == 25 && c == 80) continue;
                    const Cell want = screen.at(r, c);
                    const Emulator::Cell& got = term.at(top + r - 1, left + c - 1);
                    // Reverse video shows the colours the other way round; a blank shows its
                    // background alone, and bold or not.
                    const int fore = got.reverse ? got.back : got.fore, back = got.reverse ? got.fore : got.back;
                    // The wanted side goes through the same attribute, pair and palette steps at
                    // the variant's depth, so fewer colours or a different palette change what is
                    // expected too.
                    const TerminalStyle style = terminalStyleOf(want.attr, v.depth, v.palette);
                    const PairColours pair = pairColours(style.pair, v.depth);
                    const bool blank = want.ch == ' ';
                    const bool same = got.ch == cp437ToUnicode(want.ch) &&
                                      back == paletteColour(pair.back, v.palette) &&
                                      (blank || (fore == paletteColour(pair.fore, v.palette) &&
                                                 got.blink == attrBlink(want.attr) && got.bold == style.bold)) &&
                                      got.underline == (style.underline && !v.caps.smul.empty());
                    if (!same) {
                        ++wrong;
                        ADD_FAILURE() << "frame " << frame << " cell " << r << "," << c << ": U+" << std::hex
                                      << unsigned(got.ch) << std::dec << " " << got.fore << "/" << got.back
                                      << ", wanted attr " << int(want.attr);
                    }
                }
            // Line feeds sent to move rows on purpose are not counted, so any number above 0 means
            // that a character ran over the last cell.
            EXPECT_EQ(term.scrolls(), 0) << "frame " << frame;
            if (wrong > 0) break;  // on to the next capability set
            ++frame;
        }
    }
}

// Once shown, an unchanged screen costs nothing and one changed cell a move, a colour and
// the character.
TEST(CellWriter, OnlyWhatChangedIsSent) {
    CellWriter writer(xterm(), ColourDepth::sixteen, unicodeGlyphs());
    writer.resize(25, 80);
    // With a count of 1 there are no random changes, just the blue screen with its two double
    // lines.
    Screen screen = frames(3, 1).front();
    writer.show(screen);
    EXPECT_GT(writer.take().size(), 200u);
    writer.show(screen);
    // Also shows that take empties what it hands over, or the first frame's bytes would come back
    // here.
    EXPECT_EQ(writer.take(), "");
    screen.put(12, 40, 'x', makeAttr(15, 0));
    writer.show(screen);
    EXPECT_EQ(writer.take(), "\033[12;40H\033[1;97;40mx");  // the terminal's own bright white, bold as well
    // A cell two columns on: moved to, with no colour between.
    screen.put(12, 42, 'y', makeAttr(15, 0));
    // After the x the cursor stands in column 41, so one step right reaches 42. Writing the blank
    // between instead would need its own colours, as it is grey on blue and the pen is white on
    // black.
    writer.show(screen);
    EXPECT_EQ(writer.take(),
              "\033[C"
              "y");
}

// A highlight bar moved down a menu in 256 colours, after a frame that ended in another pen
// (a menu's shadow): the row it leaves goes back to the menu's colours in their own pen, so
// that its trailing blanks can be erased, and the row it comes to is one reverse away; each
// access letter costs a colour there and back. The next move starts in the bar's pen: one
// reverse off for the row it leaves, one on for the row it comes to, whose blanks are
// written (erasing them would need both colours changed).
TEST(CellWriter, AHighlightBarMovesForTheFewestBytes) {
    auto menuWith = [](int highlighted) {
        Screen s;
        s.colour(7, 1);
        s.clear();
        const char* items[] = {" Device Box Fill", " Junction, Pull Box -Straight", " Cost To Operate"};
        for (int i = 0; i < 3; ++i) {
            const int row = 3 + i;
            const bool bar = row == highlighted;
            // The bar's text is the menu's with its two colours swapped, which is why one reverse
            // turns the one into the other. The access letters are bright white on either
            // background, so they need a colour of their own.
            const std::uint8_t text = bar ? makeAttr(7, 0) : makeAttr(0, 7),
                               letter = bar ? makeAttr(15, 0) : makeAttr(15, 7);
            for (int col = 19; col <= 50; ++col) s.put(row, col, ' ', text);
            // Each item starts with a space, so index 1 is its first letter.
            for (int k = 0; items[i][k]; ++k) s.put(row, 19 + k, items[i][k], k == 1 ? letter : text);
        }
        s.put(6, 51, ' ', makeAttr(8, 0));
        return s;
    };
    CellWriter writer(xterm(), ColourDepth::sixteen, unicodeGlyphs(), Palette::indexed);
    writer.resize(25, 80);
    Emulator term(25, 80, true, true);
    term.setScrollRegionToScreen();
    writer.show(menuWith(3));
    // The first frame's bytes are not compared, but the emulator needs them as the ground on which
    // the next moves are drawn.
    term.feed(writer.take());
    struct Step {
        int highlighted;
        const char* bytes;
    } steps[] = {
        {4,
         "\033[3;19H\033[38;5;16;48;5;248m \033[38;5;231mD\033[38;5;16mevice Box Fill\033[16X"
         "\033[4;19H\033[7m \033[48;5;231mJ\033[48;5;248munction, Pull Box -Straight   "},
        {5,
         "\033[32D\033[27m \033[38;5;231mJ\033[38;5;16munction, Pull Box -Straight   "
         "\033[5;19H\033[7m \033[48;5;231mC\033[48;5;248most To Operate                "},
    };
    // In a reversed pen the letter's white goes into the background, hence 48;5;231 in the bar and
    // 38;5;231 outside it. The second move starts after column 50, so 32 columns back from 51 is
    // 19, where the row begins.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.highlighted);
        const Screen screen = menuWith(step.highlighted);
        writer.show(screen);
        const std::string bytes = writer.take();
        EXPECT_EQ(bytes, step.bytes);
        term.feed(bytes);
        for (int r = 3; r <= 5; ++r)
            for (int c = 19; c <= 50; ++c) {
                const Emulator::Cell& got = term.at(r - 1, c - 1);
                // Undoes the reverse, since a bar cell drawn in the reversed pen has its visible
                // background in fore.
                const int back = got.reverse ? got.fore : got.back;
                EXPECT_EQ(back, paletteColour(cursesColourOf(attrBack(screen.at(r, c).attr)), Palette::indexed))
                    << r << "," << c;
                EXPECT_EQ(got.ch, char32_t(screen.at(r, c).ch)) << r << "," << c;
            }
    }
}

// A list scrolled by a line moves on the terminal itself, inside a scroll region: the rows
// that moved cost nothing, only the line brought in is written.
TEST(CellWriter, AListScrolledByALineIsMovedByTheTerminal) {
    auto listAt = [](int first) {
        Screen s;
        s.colour(7, 1);
        s.clear();
        for (int r = 1; r <= 25; ++r) {
            s.put(r, 1, glyph::doubleVertical, s.attr());
            s.put(r, 80, glyph::doubleVertical, s.attr());
        }
        // Eight entries fill rows 7 to 14. The lines at columns 1 and 80 are the same in all rows,
        // so moving whole rows leaves them right, and the row brought in needs them drawn again.
        for (int i = 0; i < 8; ++i) s.printAt(7 + i, 3, "entry " + std::to_string(first + i) + " THHN 12 AWG in EMT");
        return s;
    };
    for (const Palette palette : {Palette::terminal, Palette::indexed}) {
        CellWriter writer(xterm(), ColourDepth::sixteen, unicodeGlyphs(), palette);
        writer.resize(25, 80);
        Emulator term(25, 80, true, true);
        term.setScrollRegionToScreen();
        writer.show(listAt(1));
        term.feed(writer.take());
        // Starting from 1, the list goes forward twice and then back twice, so rows are moved both
        // up and down.
        for (int first : {2, 3, 2, 1}) {
            SCOPED_TRACE(first);
            const Screen screen = listAt(first);
            writer.show(screen);
            const std::string bytes = writer.take();
            // The r that ends the region's sequence, followed by another sequence, shows that a
            // scroll region was set. No list text puts an r before an escape.
            EXPECT_NE(bytes.find("r\033["), std::string::npos) << testing::PrintToString(bytes);
            EXPECT_LT(bytes.size(), 90u) << testing::PrintToString(bytes);
            term.feed(bytes);
            for (int r = 1; r <= 25; ++r)
                for (int c = 1; c <= 80; ++c)
                    ASSERT_EQ(term.at(r - 1, c - 1).ch, cp437ToUnicode(screen.at(r, c).ch)) << r << "," << c;
        }
    }
}

TEST(CellWriter, MouseReportingOnAtTheStartAndOffOnEveryWayOut) {
    TerminalCapabilities withMouse = xterm();
    withMouse.mouseOn = mouseReportingOn;
    withMouse.mouseOff = mouseReportingOff;
    for (const TerminalCapabilities& caps : {withMouse, xterm()}) {
        const bool mouse = !caps.mouseOn.empty();
        CellWriter writer(caps, ColourDepth::sixteen, unicodeGlyphs());
        writer.resize(25, 80);
        writer.enter();
        const std::string entered = writer.take();
        // Exact bytes, so entering sends nothing else with this set: 1000 asks for button reports
        // and 1006 for their SGR form.
        EXPECT_EQ(entered, mouse ? "\033[?1000h\033[?1006h" : "");
        writer.leave();
        const std::string left = writer.take();
        // Both sides are truth values: with the mouse strings the switch-off must come first, and
        // without them it must not be there at the start. 1002 is switched off too, although enter
        // does not turn it on.
        EXPECT_EQ(left.find("\033[?1006l\033[?1002l\033[?1000l") == 0, mouse) << left;
        // Asked for after leave has run, and the switch-off still has to be in front.
        EXPECT_EQ(writer.hasteBytes().find("\033[?1006l\033[?1002l\033[?1000l") == 0, mouse);
        // The prefix is common to 1000, 1002 and 1006 but not to 1049, so leaving the alternate
        // screen does not trip this.
        if (!mouse) { EXPECT_EQ((left + writer.hasteBytes()).find("\033[?100"), std::string::npos); }
    }
}

// The cell of the screen under a cell of the terminal, centred or cut to 24 rows.
TEST(CellWriter, TerminalCellsToScreenCells) {
    // All places count from 1. At 31 by 100 the screen starts after 3 rows and 10 columns, so
    // terminal cell 4, 11 is screen cell 1, 1 and 28, 90 is 25, 80. At 20 by 70 the screen does
    // not fit and no cell is inside.
    struct Case {
        int lines, cols, row, col;
        bool inside;
        int screenRow, screenCol;
    } cases[] = {
        {25, 80, 1, 1, true, 1, 1},      {25, 80, 25, 80, true, 25, 80}, {24, 80, 24, 80, true, 24, 80},
        {24, 80, 25, 1, false, 0, 0},    {31, 100, 4, 11, true, 1, 1},   {31, 100, 3, 11, false, 0, 0},
        {31, 100, 28, 90, true, 25, 80}, {31, 100, 28, 91, false, 0, 0}, {20, 70, 1, 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        CellWriter writer(xterm(), ColourDepth::sixteen, unicodeGlyphs());
        writer.resize(c.lines, c.cols);
        // screenCell replaces the place it is given with the one on the screen, so it works on
        // copies. The result is compared just where the cell is inside.
        int row = c.row, col = c.col;
        EXPECT_EQ(writer.screenCell(row, col), c.inside) << c.lines << "x" << c.cols << " " << c.row << "," << c.col;
        if (c.inside) { EXPECT_EQ(std::pair(row, col), std::pair(c.screenRow, c.screenCol)); }
    }
}

TEST(TooSmallMessage, NamesBothSizesWithinTheTerminal) {
    struct Case {
        int cols, rows;
        std::vector<std::string> lines;
    };
    // The width decides the wording and the wrapping, the height how many lines are kept. At 79x2
    // the request to enlarge is dropped; at 20x5 it would wrap to two lines and make six, so it is
    // dropped there too. At 12 columns the short wording fits exactly, and at 5x1 a single word is
    // left.
    const Case cases[] = {
        {60,
         20,
         {"Ampworks needs a terminal of 80x25 (80x24 at least).", "This one is 60x20.", "Please enlarge the window."}},
        {79, 2, {"Ampworks needs a terminal of 80x25 (80x24 at least).", "This one is 79x2."}},
        {20, 5, {"Ampworks needs a", "terminal of 80x25", "(80x24 at least).", "This one is 20x5."}},
        {12, 4, {"Needs 80x25,", "has 12x4."}},
        {5, 4, {"Needs", "80x25", "has", "5x4."}},
        {5, 1, {"Needs"}},
    };
    for (const Case& c : cases) EXPECT_EQ(tooSmallMessage(c.cols, c.rows), c.lines) << c.cols << "x" << c.rows;
}

}  // namespace
}  // namespace ampworks
