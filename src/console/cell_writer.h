// SPDX-License-Identifier: MIT
#pragma once
// The cell writer: turns the cell screen into the bytes that make a terminal show it, from
// the terminal description's own strings, keeping what the terminal shows so that an
// update sends only the cells that changed; how those are drawn for the fewest bytes is
// planned in cell_plan.h. It writes nothing itself (its bytes are taken and written by the
// console) and needs no terminal, so it is tested on capability sets of terminals with and
// without bce, ech or xenl.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "console/cell_plan.h"
#include "console/screen.h"
#include "console/terminal_colours.h"

namespace ampworks {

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
    // How the cursor is shown: hidden, as it normally is, or very visible (cvvis, the block
    // cursor where the terminal has no shapes).
    enum class CursorMode { hidden, normal, veryVisible };

    KnownCells known() const { return {haveShown_ ? &shown_ : nullptr, &unknownRow_}; }
    void moveTo(int row, int col);
    // plain: exactly this pen, not its reverse-video twin (for erasing).
    void setPen(const Pen& want, bool plain = false);
    void clearScreen(const Pen* background);
    bool scroll(const Screen& screen);
    // endRow, endCol: where the cursor goes after the frame (terminal cell), -1 if hidden.
    void draw(const Screen& screen, int endRow, int endCol);
    void setCursorMode(CursorMode mode);

    CostModel model_;
    Placement place_;
    bool tooSmall_ = false;

    // What the terminal shows, as far as we know it.
    Screen shown_;
    bool haveShown_ = false;
    // Rows of shown_ the terminal shows otherwise (the row a scroll brought in).
    std::array<bool, screenRows + 1> unknownRow_{};
    TerminalState terminal_;
    std::optional<CursorMode> cursorMode_;  // nothing: unknown
    bool shapeSent_ = false;
    CursorShape shapeShown_ = CursorShape::underline;

    std::string out_;
};

// What a terminal of cols x rows, too small for the screen, shows instead: the size needed
// and the size found, wrapped to its width, at most rows lines.
std::vector<std::string> tooSmallMessage(int cols, int rows);

}  // namespace ampworks
