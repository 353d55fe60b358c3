#include "console/cell_writer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "console/cp437.h"

// Last: its macros would clash with names in the headers above.
#include "console/curses.h"

namespace ampworks {

namespace {

// Without the padding delays ("$<5>") of old descriptions: no terminal today needs them.
std::string withoutPadding(const char* s) {
    std::string out;
    for (const char* p = s; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* close = std::strchr(p, '>');
            if (close) {
                p = close;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

}  // namespace

CellWriter::CellWriter(TerminalCapabilities caps, ColourDepth depth, const std::array<char32_t, 256>& glyphs)
    : caps_(std::move(caps)), depth_(depth), glyphs_(glyphs) {}

// A capability with numeric parameters, or "" where the terminal has none. tiparm only
// formats: it needs no terminal.
std::string CellWriter::param(const std::string& cap, int a, int b) const {
    if (cap.empty()) return {};
    const char* s = tiparm(cap.c_str(), a, b);
    return s ? withoutPadding(s) : "";
}

void CellWriter::resize(int lines, int cols) {
    lines_ = std::max(lines, 1);
    cols_ = std::max(cols, 1);
    tooSmall_ = cols_ < screenCols || lines_ < screenRows - 1;
    rows_ = lines_ >= screenRows ? screenRows : screenRows - 1;
    top_ = lines_ > screenRows ? (lines_ - screenRows) / 2 : 0;
    left_ = cols_ > screenCols ? (cols_ - screenCols) / 2 : 0;
    haveShown_ = false;
}

void CellWriter::forget() {
    cursorRow_ = cursorCol_ = -1;
    penKnown_ = false;
    cursorMode_ = -1;
    shapeSent_ = false;
    haveShown_ = false;
}

std::string CellWriter::take() { return std::exchange(out_, std::string()); }

void CellWriter::moveTo(int row, int col) {
    if (row == cursorRow_ && col == cursorCol_) return;
    out_ += param(caps_.cup, row, col);
    cursorRow_ = row;
    cursorCol_ = col;
}

CellWriter::Pen CellWriter::penOf(std::uint8_t attr) const {
    const TerminalStyle style = terminalStyleOf(attr, depth_);
    Pen p;
    p.bold = style.bold;
    p.blink = style.blink;
    p.reverse = style.reverse;
    if (depth_ != ColourDepth::none) {
        const PairColours colours = pairColours(style.pair, depth_);
        p.fore = colours.fore;
        p.back = colours.back;
    }
    return p;
}

void CellWriter::setPen(const Pen& want) {
    if (penKnown_ && pen_ == want) return;
    if (!penKnown_ || (pen_.bold && !want.bold) || (pen_.blink && !want.blink) || (pen_.reverse && !want.reverse)) {
        // Attributes only go off all together, and colours may go with them.
        out_ += caps_.sgr0;
        pen_ = Pen{};
        penKnown_ = true;
    }
    if (want.bold && !pen_.bold) out_ += caps_.bold;
    if (want.blink && !pen_.blink) out_ += caps_.blink;
    if (want.reverse && !pen_.reverse) out_ += caps_.rev;
    // setf and setb number the colours in the DOS order.
    if (want.fore >= 0 && want.fore != pen_.fore)
        out_ += !caps_.setaf.empty() ? param(caps_.setaf, want.fore) : param(caps_.setf, cursesColourOf(want.fore));
    if (want.back >= 0 && want.back != pen_.back)
        out_ += !caps_.setab.empty() ? param(caps_.setab, want.back) : param(caps_.setb, cursesColourOf(want.back));
    pen_ = want;
}

// Clears the terminal, in the background of `background` where the terminal fills with it.
void CellWriter::clearScreen(const Pen* background) {
    if (background)
        setPen(*background);
    else {
        out_ += caps_.sgr0;
        pen_ = Pen{};
        penKnown_ = true;
    }
    out_ += caps_.clear;
    cursorRow_ = cursorCol_ = 0;
}

void CellWriter::drawCell(int row, int col, const Cell& cell) {
    const int r = top_ + row - 1, c = left_ + col - 1;
    const bool lastCell = r == lines_ - 1 && c == cols_ - 1;
    const bool scrolls = lastCell && caps_.lastCellScrolls;
    if (scrolls && caps_.rmam.empty()) return;  // it would scroll the screen
    moveTo(r, c);
    setPen(penOf(cell.attr));
    if (scrolls) out_ += caps_.rmam;
    appendUtf8(out_, glyphs_[cell.ch]);
    if (scrolls) out_ += caps_.smam;
    // At the right margin the terminal may or may not have moved on.
    if (++cursorCol_ >= cols_) cursorRow_ = cursorCol_ = -1;
}

// How many cells from (row, col) on to erase rather than write: blanks of one colour up to
// the last of them that changed, when erasing is the cheaper; 0 to write them.
int CellWriter::blankRun(const Screen& screen, int row, int col) const {
    const Cell first = screen.at(row, col);
    if (first.ch != ' ' || caps_.ech.empty() || !caps_.bce || depth_ == ColourDepth::none || penOf(first.attr).reverse)
        return 0;
    int end = col, lastChanged = col;
    while (end <= screenCols && screen.at(row, end) == first) {
        if (!haveShown_ || shown_.at(row, end) != first) lastChanged = end;
        ++end;
    }
    const int n = lastChanged - col + 1;
    bool moreAfter = false;
    for (int c = lastChanged + 1; c <= screenCols && !moreAfter; ++c)
        moreAfter = !haveShown_ || shown_.at(row, c) != screen.at(row, c);
    // The erase leaves the cursor where it was: more changes on the row need a move.
    if (n < (moreAfter ? 14 : 6)) return 0;
    return n;
}

void CellWriter::draw(const Screen& screen) {
    if (!haveShown_) {
        // A fresh start: clear in the commonest colour, where the clear takes it and there is
        // nothing around the screen to colour, and draw what differs from that.
        std::array<int, 256> uses{};
        for (const Cell& cell : screen.cells())
            if (cell.ch == ' ') ++uses[cell.attr];
        const auto commonest = std::uint8_t(std::max_element(uses.begin(), uses.end()) - uses.begin());
        const Pen background = penOf(commonest);
        const bool fill = caps_.bce && depth_ != ColourDepth::none && !background.reverse && top_ == 0 && left_ == 0 &&
                          cols_ == screenCols && lines_ <= screenRows;
        clearScreen(fill ? &background : nullptr);
        if (fill) {
            for (int row = 1; row <= screenRows; ++row)
                for (int col = 1; col <= screenCols; ++col) shown_.at(row, col) = Cell{' ', commonest};
            haveShown_ = true;
        }
    }
    for (int row = 1; row <= rows_; ++row)
        for (int col = 1; col <= screenCols; ++col) {
            const Cell& cell = screen.at(row, col);
            if (haveShown_ && shown_.at(row, col) == cell) continue;
            if (const int n = blankRun(screen, row, col); n > 0) {
                // A run of blanks costs a few bytes erased, where the erase takes the colour.
                moveTo(top_ + row - 1, left_ + col - 1);
                setPen(penOf(cell.attr));
                out_ += param(caps_.ech, n);
                col += n - 1;
                continue;
            }
            drawCell(row, col, cell);
        }
    shown_ = screen;
    haveShown_ = true;
}

void CellWriter::setCursorMode(int mode) {
    if (mode == cursorMode_) return;
    if (mode == 0)
        out_ += caps_.civis;
    else if (mode == 2 && !caps_.cvvis.empty())
        out_ += caps_.cnorm + caps_.cvvis;
    else
        out_ += caps_.cnorm;
    cursorMode_ = mode;
}

void CellWriter::show(const Screen& screen) {
    const int col = std::min(screen.col(), screenCols);
    const bool visible = screen.cursorVisible() && screen.row() >= 1 && screen.row() <= rows_ && col >= 1;
    if (!visible) setCursorMode(0);  // before drawing, so it is not seen hopping about
    draw(screen);
    if (visible) {
        moveTo(top_ + screen.row() - 1, left_ + col - 1);
        const CursorShape shape = screen.cursorShape();
        if (!caps_.shapeUnderline.empty()) {
            setCursorMode(1);
            if (!shapeSent_ || shape != shapeShown_) {
                out_ += shape == CursorShape::block ? caps_.shapeBlock : caps_.shapeUnderline;
                shapeSent_ = true;
                shapeShown_ = shape;
            }
        } else {
            setCursorMode(shape == CursorShape::block ? 2 : 1);
        }
    }
}

void CellWriter::showTooSmall() {
    setCursorMode(0);
    clearScreen(nullptr);
    const std::vector<std::string> lines = tooSmallMessage(cols_, lines_);
    const int first = std::max(0, (lines_ - int(lines.size())) / 2);
    // In grey on black: with eight colours the terminal's default may be black on black.
    setPen(penOf(makeAttr(7, 0)));
    for (size_t i = 0; i < lines.size(); ++i) {
        moveTo(first + int(i), std::max(0, (cols_ - int(lines[i].size())) / 2));
        out_ += lines[i];
        cursorRow_ = cursorCol_ = -1;
    }
    haveShown_ = false;
}

void CellWriter::showBlank() {
    setCursorMode(0);
    clearScreen(nullptr);
    haveShown_ = false;
}

void CellWriter::bell() { out_ += caps_.bel.empty() ? std::string("\a") : caps_.bel; }

void CellWriter::enter() { out_ += caps_.mouseOn; }

bool CellWriter::screenCell(int& row, int& col) const {
    if (tooSmall_) return false;
    row -= top_;
    col -= left_;
    return row >= 1 && row <= rows_ && col >= 1 && col <= screenCols;
}

void CellWriter::leave() {
    out_ += caps_.mouseOff + caps_.sgr0 + caps_.op;
    moveTo(lines_ - 1, 0);
    out_ += caps_.cnorm;
    if (shapeSent_) out_ += caps_.shapeReset;
}

std::string CellWriter::hasteBytes() const {
    return caps_.mouseOff + caps_.sgr0 + caps_.op + param(caps_.cup, lines_ - 1, 0) + caps_.cnorm + caps_.shapeReset +
           caps_.rmkx + caps_.rmcup;
}

std::vector<std::string> tooSmallMessage(int cols, int rows) {
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
    auto wrap = [cols](const std::vector<std::string>& sentences) {
        std::vector<std::string> out;
        for (const std::string& sentence : sentences) {
            std::string line;
            size_t at = 0;
            while (at < sentence.size()) {
                size_t end = sentence.find(' ', at);
                if (end == std::string::npos) end = sentence.size();
                std::string word = sentence.substr(at, end - at).substr(0, size_t(cols));
                at = end + 1;
                if (!line.empty() && int(line.size() + 1 + word.size()) > cols) {
                    out.push_back(line);
                    line.clear();
                }
                line += (line.empty() ? "" : " ") + word;
            }
            out.push_back(line);
        }
        return out;
    };
    const std::string found = std::to_string(cols) + "x" + std::to_string(rows);
    // The longest wording that fits; the sizes needed and found matter most.
    const std::vector<std::vector<std::string>> wordings = {
        {"Ampworks needs a terminal of 80x25 (80x24 at least).", "This one is " + found + ".",
         "Please enlarge the window."},
        {"Ampworks needs a terminal of 80x25 (80x24 at least).", "This one is " + found + "."},
        {"Needs 80x25,", "has " + found + "."},
    };
    std::vector<std::string> lines;
    for (const auto& wording : wordings) {
        lines = wrap(wording);
        if (int(lines.size()) <= rows) return lines;
    }
    lines.resize(size_t(rows));
    return lines;
}

}  // namespace ampworks
