// SPDX-License-Identifier: MIT
#pragma once
// The cell writer: turns the cell screen into the bytes that make a terminal show it, from
// the terminal description's own strings, keeping what the terminal shows so that an
// update sends only the cells that changed. It writes nothing itself (its bytes are taken
// and written by the console) and needs no terminal, so it is tested on capability sets
// of terminals with and without bce, ech or xenl.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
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

// xterm's mouse reporting of button presses and the wheel (1000), in the SGR form (1006)
// that has no limit on the column; 1002 (drags) is switched off too, in case another
// program left it on.
inline constexpr const char* mouseReportingOn = "\033[?1000h\033[?1006h";
inline constexpr const char* mouseReportingOff = "\033[?1006l\033[?1002l\033[?1000l";

class CellWriter {
public:
    CellWriter();
    // glyphs: what each code page 437 character is sent as.
    CellWriter(TerminalCapabilities caps, ColourDepth depth, const std::array<char32_t, 256>& glyphs,
               Palette palette = Palette::terminal);

    // The terminal's size. A larger one shows the screen centred, one of 24 rows without
    // the bottom row; a smaller one is too small.
    void resize(int lines, int cols);
    bool tooSmall() const { return tooSmall_; }
    // After curses or another program wrote to the terminal, nothing of it is known.
    void forget();

    // The bytes that make the terminal show the screen (only what differs from what it shows).
    void show(const Screen& screen);
    // The size needed and found, in place of the screen.
    void showTooSmall();
    // A blank terminal with the cursor hidden.
    void showBlank();
    void bell();
    // What the program writes once curses has taken the terminal (again): mouse reporting on.
    void enter();
    // What the program writes before curses gives the terminal back.
    void leave();
    // What a signal handler writes to give the terminal back: mouse reporting off,
    // attributes and colours reset, cursor shown at the bottom left, keypad and alternate
    // screen left.
    std::string hasteBytes() const;
    // The screen's cell (1-based) at a cell of the terminal, false where the screen is not.
    bool screenCell(int& row, int& col) const;

    // The bytes put together so far, handed over once.
    std::string take();
    bool pending() const { return !out_.empty(); }

private:
    struct Pen {
        int fore = -1, back = -1;  // curses colour numbers; -1 unknown or none
        bool bold = false, blink = false, reverse = false, underline = false;
        friend bool operator==(const Pen&, const Pen&) = default;
    };

    // A piece of a frame to draw: changed cells of one attribute side by side on a row. A
    // piece of blanks may instead be erased, up to the last changed blank of its colour.
    struct Piece {
        int row = 0, col = 0, len = 0;  // on the screen
        std::uint8_t attr = 0;
        size_t bytes = 0;  // its characters, written (with the margin switches the last cell needs)
        int erase = 0;     // cells an erase from col would cover; 0 where it may not
    };
    // A piece drawn in this pen, or erased in it.
    struct Step {
        int piece = 0;
        Pen pen;
        bool erase = false;
    };

    std::string param(const std::string& cap, int a, int b = 0) const;
    std::string colour(int c, bool fore) const;
    std::string plainRun(int row, int fromCol, int toCol, const Pen& pen) const;
    bool changed(const Screen& screen, int row, int col) const;
    bool scroll(const Screen& screen);
    // The bytes that move the cursor from (fromRow, fromCol) (-1: unknown) with `pen` set.
    std::string moveBytes(int fromRow, int fromCol, int row, int col, const Pen& pen, bool penKnown) const;
    const std::string& penBytes(const Pen& from, bool known, const Pen& to) const;
    void moveTo(int row, int col);
    // plain: exactly this pen, not its reverse-video twin (for erasing).
    void setPen(const Pen& want, bool plain = false);
    std::pair<Pen, std::string> choosePen(const Pen& want, bool plain) const;
    std::string penChange(const Pen& from, bool known, const Pen& to) const;
    bool ansiReverse() const;
    bool mayReverse() const;
    Pen swapped(const Pen& p) const;
    bool looksSame(const Pen& a, const Pen& b) const;
    int penChoices(const Piece& piece, bool erase, Pen (&out)[2]) const;
    Pen penOf(std::uint8_t attr) const { return pens_[attr]; }
    void makePens();
    void clearScreen(const Pen* background);
    void drawCell(int row, int col, const Cell& cell);
    std::vector<Piece> pieces(const Screen& screen) const;
    std::vector<Step> plan(const std::vector<Piece>& pieces, int endRow, int endCol) const;
    void drawPiece(const Screen& screen, const Piece& piece, const Step& step);
    // endRow, endCol: where the cursor goes after the frame (terminal cell), -1 if hidden.
    void draw(const Screen& screen, int endRow, int endCol);
    void setCursorMode(int mode);

    TerminalCapabilities caps_;
    ColourDepth depth_ = ColourDepth::none;
    std::array<char32_t, 256> glyphs_{};
    Palette palette_ = Palette::terminal;

    int lines_ = screenRows, cols_ = screenCols;
    // Where the 80x25 screen sits on the terminal.
    int top_ = 0, left_ = 0, rows_ = screenRows;
    bool tooSmall_ = false;

    // What the terminal shows, as far as we know it.
    Screen shown_;
    bool haveShown_ = false;
    // Rows of shown_ the terminal shows otherwise (the row a scroll brought in).
    std::array<bool, screenRows + 1> unknownRow_{};
    // The screen being drawn, whose cells a plain run may write again.
    const Screen* drawing_ = nullptr;
    int cursorRow_ = -1, cursorCol_ = -1;  // -1: unknown
    Pen pen_;
    bool penKnown_ = false;
    int cursorMode_ = -1;  // 0 hidden, 1 normal, 2 very visible; -1 unknown
    bool shapeSent_ = false;
    CursorShape shapeShown_ = CursorShape::underline;

    std::string out_;
    // Capabilities with their parameters, formatted (by the capability's place in caps_).
    mutable std::unordered_map<std::uint64_t, std::string> params_;
    std::array<Pen, 256> pens_{};
    std::array<size_t, 256> glyphBytes_{};
    bool ansiReverse_ = false;
    // Each pen change weighed so far, by the pens packed as numbers.
    mutable std::unordered_map<std::uint64_t, std::unordered_map<std::uint64_t, std::string>> penChanges_;
};

// What a terminal of cols x rows, too small for the screen, shows instead: the size needed
// and the size found, wrapped to its width, at most rows lines.
std::vector<std::string> tooSmallMessage(int cols, int rows);

}  // namespace ampworks
