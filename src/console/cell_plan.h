// SPDX-License-Identifier: MIT
#pragma once
// The cell writer's planning, apart from what the terminal shows: a cost model made once
// from a terminal's capabilities, and pure functions from a frame's changed cells (pieces)
// and the terminal's known state to the cheapest steps, and from steps to their bytes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"
#include "console/terminal_colours.h"

namespace ampworks {

// The terminal description's strings the writer uses, as terminfo names them (without
// padding); an empty string is a capability the terminal lacks.
struct TerminalCapabilities {
    std::string cup, ech, sgr0, setaf, setab, setf, setb, bold, blink, rev, smul, civis, cnorm, cvvis, clear, bel, op,
        smam, rmam, rmkx, rmcup;
    // Shorter moves than cup (the one-cell moves without a parameter), and the scroll region
    // with its two scrolls.
    std::string cr, cuf, cub, cuu, cud, cuf1, cub1, cuu1, hpa, vpa, csr, ind, ri;
    bool bce = false;              // erasing fills with the background colour
    bool lastCellScrolls = false;  // auto margins (am) without the VT100's pending wrap (xenl)
    // The cursor shapes, from Ss/Se where the terminal has them.
    std::string shapeUnderline, shapeBlock, shapeReset;
    // Mouse reporting on and off; empty when the mouse is left to the terminal.
    std::string mouseOn, mouseOff;
};

// Formats a capability with up to two numeric parameters as terminfo says (tiparm), for the
// strings the cost model cannot format itself; null gives "".
using CapabilityFormatter = const char* (*)(const char* capability, int a, int b);

// A capability with numeric parameters, ready to format. Most are text around %p1%d and
// %p2%d (after a %i), which are formatted here; any other goes to the formatter each time.
class ParameterString {
public:
    ParameterString() = default;
    ParameterString(std::string capability, CapabilityFormatter formatter);
    bool empty() const { return text_.empty(); }
    std::string operator()(int a, int b = 0) const;

private:
    struct Part {
        std::string text;   // literal text before the parameter
        int parameter = 0;  // 1 or 2; 0 for the text after the last
    };
    std::string text_;
    CapabilityFormatter formatter_ = nullptr;
    bool simple_ = false, increment_ = false;
    std::vector<Part> parts_;
};

// The terminal's pen: curses colour numbers (or direct colours; -1 unknown or none) and the
// attributes.
struct Pen {
    int fore = -1, back = -1;
    bool bold = false, blink = false, reverse = false, underline = false;
    friend bool operator==(const Pen&, const Pen&) = default;
};

// Where the 80x25 screen sits on a terminal of lines x cols (0-based terminal rows and
// columns): centred on a larger one, without its bottom row on one of 24 rows.
struct Placement {
    int lines = screenRows, cols = screenCols;
    int top = 0, left = 0, rows = screenRows;
};

// The terminal's pen and cursor as far as they are known (a row or column of -1: unknown).
struct TerminalState {
    Pen pen;
    bool penKnown = false;
    int row = -1, col = -1;
};

// What the terminal shows, for writing cells again as a move: its cells (none: nothing
// known) and the rows of them it shows otherwise (a row a scroll brought in).
struct KnownCells {
    const Screen* cells = nullptr;
    const std::array<bool, screenRows + 1>* unknownRow = nullptr;
};

// A piece of a frame to draw: changed cells of one attribute side by side on a row. A piece
// of blanks may instead be erased, up to the last changed blank of its colour.
struct Piece {
    int row = 0, col = 0, len = 0;  // on the screen
    std::uint8_t attr = 0;
    std::size_t bytes = 0;  // its characters, written (with the margin switches the last cell needs)
    int erase = 0;          // cells an erase from col would cover; 0 where it may not
    friend bool operator==(const Piece&, const Piece&) = default;
};

// A piece drawn in this pen, or erased in it.
struct Step {
    int piece = 0;
    Pen pen;
    bool erase = false;
    friend bool operator==(const Step&, const Step&) = default;
};

// What every byte of a terminal costs: the pens of the attributes, the glyphs' UTF-8, the
// moves and pen changes its capabilities offer. Made once for a capability set; it changes
// no more after.
class CostModel {
public:
    CostModel();
    // glyphs: what each code page 437 character is sent as.
    CostModel(TerminalCapabilities caps, ColourDepth depth, const std::array<char32_t, 256>& glyphs, Palette palette,
              CapabilityFormatter formatter);

    const TerminalCapabilities& caps() const { return caps_; }
    ColourDepth depth() const { return depth_; }
    const Pen& penOf(std::uint8_t attr) const { return pens_[attr]; }
    std::string_view glyph(std::uint8_t ch) const { return {glyphs_[ch].bytes, glyphs_[ch].size}; }
    const ParameterString& cup() const { return cup_; }
    const ParameterString& ech() const { return ech_; }
    const ParameterString& csr() const { return csr_; }

    // The shortest bytes that move the cursor from (fromRow, fromCol) (-1: unknown) to (row,
    // col) with `pen` set (known or not), writing cells again where they look the same.
    std::string move(int fromRow, int fromCol, int row, int col, const Pen& pen, bool penKnown, const Placement& place,
                     const KnownCells& known) const;
    // The bytes that change the pen from `from` (unknown unless `known`) to `to`, and their
    // count; "" where it is set already.
    std::string penChange(const Pen& from, bool known, const Pen& to) const;
    std::size_t penChangeSize(const Pen& from, bool known, const Pen& to) const;
    // Whether a pen and its reverse-video twin (the colours swapped) may stand for each other.
    bool mayReverse() const { return depth_ == ColourDepth::sixteen && ansiReverse_; }
    static Pen swapped(const Pen& p);
    bool looksSame(const Pen& a, const Pen& b) const { return a == b || (mayReverse() && a == swapped(b)); }

private:
    // A capability as joined SGR sequences see it: its SGR parameters (a whole sequence's)
    // and the other bytes, in order.
    struct Token {
        bool sgr = false;
        std::string text;
    };
    using Tokens = std::vector<Token>;
    static Tokens tokensOf(const std::string& s);
    const Tokens& colourTokens(int colour, bool fore, Tokens& spare) const;
    std::string colour(int c, bool fore) const;
    template <typename Add>
    void penChangeTokens(const Pen& from, bool known, const Pen& to, Add&& add) const;
    std::string plainRun(int row, int fromCol, int toCol, const Pen& pen, const Placement& place,
                         const KnownCells& known) const;

    TerminalCapabilities caps_;
    ColourDepth depth_ = ColourDepth::none;
    Palette palette_ = Palette::terminal;
    bool ansiReverse_ = false;
    std::array<Pen, 256> pens_{};
    struct Glyph {
        char bytes[4] = {};  // UTF-8
        std::uint8_t size = 0;
    };
    std::array<Glyph, 256> glyphs_{};
    ParameterString cup_, ech_, setaf_, setab_, setf_, setb_, cuf_, cub_, cuu_, cud_, hpa_, vpa_, csr_;
    Tokens reverseOff_, sgr0_, bold_, blink_, rev_, smul_;
    // The colours of the pens, as sent: colour, foreground or not, the tokens.
    struct ColourTokens {
        int colour = 0;
        bool fore = false;
        Tokens tokens;
    };
    std::vector<ColourTokens> colours_;
};

// The changed cells of the screen as pieces, row by row, against what the terminal shows
// (known.cells null: nothing, every cell changed). Blanks the terminal can erase in their
// colour are pieces of their own, each with the erase that would cover them and the blanks
// of that colour after them up to the last that changed.
std::vector<Piece> framePieces(const CostModel& model, const Placement& place, const Screen& screen,
                               const KnownCells& known);

// The cheapest steps that draw the pieces of `screen` from the terminal's state `start`,
// the cursor going to (endRow, endCol) after them (terminal cells; -1 where it is hidden).
std::vector<Step> planFrame(const CostModel& model, const Placement& place, const std::vector<Piece>& pieces,
                            const TerminalState& start, const Screen& screen, const KnownCells& known, int endRow,
                            int endCol);

// The bytes that carry the steps out, and the terminal's state after them.
struct DrawnSteps {
    std::string bytes;
    TerminalState end;
};
DrawnSteps drawSteps(const CostModel& model, const Placement& place, const std::vector<Piece>& pieces,
                     const std::vector<Step>& steps, const TerminalState& start, const Screen& screen,
                     const KnownCells& known);

// The pen to set for `want` from the state `from`, and the bytes that set it: the twin in
// reverse video where that is shorter, unless `plain` (an erase takes the pen's own
// background).
std::pair<Pen, std::string> choosePen(const CostModel& model, const TerminalState& from, const Pen& want, bool plain);

}  // namespace ampworks
