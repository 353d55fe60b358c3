// SPDX-License-Identifier: MIT
#include "console/cell_writer.h"

#include <algorithm>
#include <utility>

// Last: its macros would clash with names in the headers above.
#include "console/curses.h"

namespace ampworks {

namespace {

// tiparm only formats: it needs no terminal.
const char* formatWithTerminfo(const char* capability, int a, int b) { return tiparm(capability, a, b); }

}  // namespace

CellWriter::CellWriter() = default;

CellWriter::CellWriter(TerminalCapabilities caps, ColourDepth depth, const std::array<char32_t, 256>& glyphs,
                       Palette palette)
    : model_(std::move(caps), depth, glyphs, palette, formatWithTerminfo) {}

void CellWriter::resize(int lines, int cols) {
    unknownRow_.fill(false);
    Placement& p = place_;
    p.lines = std::max(lines, 1);
    p.cols = std::max(cols, 1);
    tooSmall_ = p.cols < screenCols || p.lines < screenRows - 1;
    p.rows = p.lines >= screenRows ? screenRows : screenRows - 1;
    p.top = p.lines > screenRows ? (p.lines - screenRows) / 2 : 0;
    p.left = p.cols > screenCols ? (p.cols - screenCols) / 2 : 0;
    haveShown_ = false;
}

void CellWriter::forget() {
    unknownRow_.fill(false);
    terminal_.row = terminal_.col = -1;
    terminal_.penKnown = false;
    cursorMode_.reset();
    shapeSent_ = false;
    haveShown_ = false;
}

std::string CellWriter::take() { return std::exchange(out_, std::string()); }

void CellWriter::moveTo(int row, int col) {
    out_ += model_.move(terminal_.row, terminal_.col, row, col, terminal_.pen, terminal_.penKnown, place_, known());
    terminal_.row = row;
    terminal_.col = col;
}

void CellWriter::setPen(const Pen& want, bool plain) {
    auto [pen, bytes] = choosePen(model_, terminal_, want, plain);
    out_ += bytes;
    terminal_.pen = pen;
    terminal_.penKnown = true;
}

// Clears the terminal, in the background of `background` where the terminal fills with it.
void CellWriter::clearScreen(const Pen* background) {
    if (background)
        setPen(*background, true);
    else {
        out_ += model_.caps().sgr0;
        terminal_.pen = Pen{};
        terminal_.penKnown = true;
    }
    out_ += model_.caps().clear;
    unknownRow_.fill(false);
    terminal_.row = terminal_.col = 0;
}

// Where rows of the screen are the rows the terminal shows moved up or down by one (a list
// scrolled by a line), the terminal moves them itself within a scroll region, and only the
// row brought in is drawn. True when it did.
bool CellWriter::scroll(const Screen& screen) {
    const TerminalCapabilities& caps = model_.caps();
    if (!haveShown_ || caps.csr.empty()) return false;
    const int rows = place_.rows;
    auto sameRow = [&](int newRow, int oldRow) {
        if (unknownRow_[size_t(oldRow)]) return false;
        for (int c = 1; c <= screenCols; ++c)
            if (screen.at(newRow, c) != shown_.at(oldRow, c)) return false;
        return true;
    };
    // A scroll pays only for the changed rows it saves, so a frame that changes one row (a key
    // typed) looks for none.
    std::array<bool, screenRows + 1> rowChanged{};
    int changedRows = 0;
    for (int r = 1; r <= rows; ++r)
        if ((rowChanged[size_t(r)] = !sameRow(r, r))) ++changedRows;
    if (changedRows < 2) return false;
    int bestShift = 0, bestFirst = 0, bestLast = 0, bestGain = 1;  // at least two rows saved
    for (int shift : {1, -1}) {
        if ((shift == 1 ? caps.ind : caps.ri).empty()) continue;
        for (int r = 1; r <= rows;) {
            if (r + shift < 1 || r + shift > rows || !sameRow(r, r + shift)) {
                ++r;
                continue;
            }
            const int first = r;
            int gain = 0;
            for (; r <= rows && r + shift >= 1 && r + shift <= rows && sameRow(r, r + shift); ++r)
                if (rowChanged[size_t(r)]) ++gain;
            if (gain > bestGain) bestShift = shift, bestFirst = first, bestLast = r - 1, bestGain = gain;
        }
    }
    if (bestShift == 0) return false;
    // The region holds the rows moved and the one they move over; the cursor goes to its
    // edge, where ind (or ri) scrolls it by a line.
    const int regionTop = bestShift == 1 ? bestFirst : bestFirst - 1,
              regionBottom = bestShift == 1 ? bestLast + 1 : bestLast;
    const int top = place_.top;
    out_ += model_.csr()(top + regionTop - 1, top + regionBottom - 1);
    terminal_.row = terminal_.col = -1;  // csr homes the cursor on some terminals
    moveTo(top + (bestShift == 1 ? regionBottom : regionTop) - 1, place_.left);
    out_ += bestShift == 1 ? caps.ind : caps.ri;
    out_ += model_.csr()(0, place_.lines - 1);
    terminal_.row = terminal_.col = -1;  // ind may be a newline, which the tty may make \r\n
    if (bestShift == 1) {
        for (int r = regionTop; r < regionBottom; ++r)
            for (int c = 1; c <= screenCols; ++c) shown_.at(r, c) = shown_.at(r + 1, c);
        unknownRow_[size_t(regionBottom)] = true;
    } else {
        for (int r = regionBottom; r > regionTop; --r)
            for (int c = 1; c <= screenCols; ++c) shown_.at(r, c) = shown_.at(r - 1, c);
        unknownRow_[size_t(regionTop)] = true;
    }
    return true;
}

void CellWriter::draw(const Screen& screen, int endRow, int endCol) {
    if (haveShown_) scroll(screen);
    if (!haveShown_) {
        // A fresh start: clear in the commonest colour, where the clear takes it and there is
        // nothing around the screen to colour, and draw what differs from that.
        std::array<int, 256> uses{};
        for (const Cell& cell : screen.cells())
            if (cell.ch == ' ') ++uses[cell.attr];
        const auto commonest = std::uint8_t(std::max_element(uses.begin(), uses.end()) - uses.begin());
        const Pen background = model_.penOf(commonest);
        const bool fill = model_.caps().bce && model_.depth() != ColourDepth::none && !background.reverse &&
                          !background.underline && place_.top == 0 && place_.left == 0 && place_.cols == screenCols &&
                          place_.lines <= screenRows;
        clearScreen(fill ? &background : nullptr);
        if (fill) {
            for (int row = 1; row <= screenRows; ++row)
                for (int col = 1; col <= screenCols; ++col) shown_.at(row, col) = Cell{' ', commonest};
            haveShown_ = true;
        }
    }
    const KnownCells was = known();
    const std::vector<Piece> pieces = framePieces(model_, place_, screen, was);
    const std::vector<Step> steps = planFrame(model_, place_, pieces, terminal_, screen, was, endRow, endCol);
    DrawnSteps drawn = drawSteps(model_, place_, pieces, steps, terminal_, screen, was);
    out_ += drawn.bytes;
    terminal_ = drawn.end;
    shown_ = screen;
    haveShown_ = true;
    unknownRow_.fill(false);
}

void CellWriter::setCursorMode(CursorMode mode) {
    if (mode == cursorMode_) return;
    const TerminalCapabilities& caps = model_.caps();
    if (mode == CursorMode::hidden)
        out_ += caps.civis;
    else if (mode == CursorMode::veryVisible && !caps.cvvis.empty())
        out_ += caps.cnorm + caps.cvvis;
    else
        out_ += caps.cnorm;
    cursorMode_ = mode;
}

void CellWriter::show(const Screen& screen) {
    const int col = std::min(screen.col(), screenCols);
    const bool visible = screen.cursorVisible() && screen.row() >= 1 && screen.row() <= place_.rows && col >= 1;
    if (!visible) setCursorMode(CursorMode::hidden);  // before drawing, so it is not seen hopping about
    draw(screen, visible ? place_.top + screen.row() - 1 : -1, visible ? place_.left + col - 1 : -1);
    if (visible) {
        moveTo(place_.top + screen.row() - 1, place_.left + col - 1);
        const CursorShape shape = screen.cursorShape();
        const TerminalCapabilities& caps = model_.caps();
        if (!caps.shapeUnderline.empty()) {
            setCursorMode(CursorMode::normal);
            if (!shapeSent_ || shape != shapeShown_) {
                out_ += shape == CursorShape::block ? caps.shapeBlock : caps.shapeUnderline;
                shapeSent_ = true;
                shapeShown_ = shape;
            }
        } else {
            setCursorMode(shape == CursorShape::block ? CursorMode::veryVisible : CursorMode::normal);
        }
    }
}

void CellWriter::showTooSmall() {
    setCursorMode(CursorMode::hidden);
    clearScreen(nullptr);
    const std::vector<std::string> lines = tooSmallMessage(place_.cols, place_.lines);
    const int first = std::max(0, (place_.lines - int(lines.size())) / 2);
    // In grey on black: with eight colours the terminal's default may be black on black.
    setPen(model_.penOf(makeAttr(7, 0)));
    for (size_t i = 0; i < lines.size(); ++i) {
        moveTo(first + int(i), std::max(0, (place_.cols - int(lines[i].size())) / 2));
        out_ += lines[i];
        terminal_.row = terminal_.col = -1;
    }
    haveShown_ = false;
}

void CellWriter::showBlank() {
    setCursorMode(CursorMode::hidden);
    clearScreen(nullptr);
    haveShown_ = false;
}

void CellWriter::bell() {
    const std::string& bel = model_.caps().bel;
    out_ += bel.empty() ? std::string("\a") : bel;
}

void CellWriter::enter() { out_ += model_.caps().mouseOn; }

bool CellWriter::screenCell(int& row, int& col) const {
    if (tooSmall_) return false;
    row -= place_.top;
    col -= place_.left;
    return row >= 1 && row <= place_.rows && col >= 1 && col <= screenCols;
}

void CellWriter::leave() {
    const TerminalCapabilities& caps = model_.caps();
    out_ += caps.mouseOff + caps.sgr0 + caps.op + model_.csr()(0, place_.lines - 1);
    terminal_.row = terminal_.col = -1;
    moveTo(place_.lines - 1, 0);
    out_ += caps.cnorm;
    if (shapeSent_) out_ += caps.shapeReset;
}

std::string CellWriter::hasteBytes() const {
    const TerminalCapabilities& caps = model_.caps();
    return caps.mouseOff + caps.sgr0 + caps.op + model_.csr()(0, place_.lines - 1) + model_.cup()(place_.lines - 1, 0) +
           caps.cnorm + caps.shapeReset + caps.rmkx + caps.rmcup;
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
