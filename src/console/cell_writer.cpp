// SPDX-License-Identifier: MIT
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

// Adjacent SGR sequences as one: "\033[30m\033[47m" is "\033[30;47m" (and "\033[m" a 0).
std::string joinSgr(const std::string& s) {
    std::string out, params;
    bool open = false;
    auto close = [&] {
        if (open) out += "\033[" + params + "m";
        open = false;
        params.clear();
    };
    for (size_t i = 0; i < s.size();) {
        size_t end = i;
        bool sgr = false;
        if (s.compare(i, 2, "\033[") == 0) {
            end = i + 2;
            while (end < s.size() && ((s[end] >= '0' && s[end] <= '9') || s[end] == ';')) ++end;
            sgr = end < s.size() && s[end] == 'm';
        }
        if (!sgr) {
            close();
            out += s[i++];
            continue;
        }
        const std::string p = s.substr(i + 2, end - i - 2);
        if (open) params += ';';
        params += p.empty() ? "0" : p;
        open = true;
        i = end + 1;
    }
    close();
    return out;
}

}  // namespace

CellWriter::CellWriter() { makePens(); }

CellWriter::CellWriter(TerminalCapabilities caps, ColourDepth depth, const std::array<char32_t, 256>& glyphs,
                       Palette palette)
    : caps_(std::move(caps)), depth_(depth), glyphs_(glyphs), palette_(palette) {
    makePens();
}

// How each attribute and character is drawn, worked out once.
void CellWriter::makePens() {
    ansiReverse_ = caps_.rev == "\033[7m";
    for (size_t ch = 0; ch < glyphs_.size(); ++ch) {
        std::string glyph;
        appendUtf8(glyph, glyphs_[ch]);
        glyphBytes_[ch] = glyph.size();
    }
    for (int attr = 0; attr < 256; ++attr) {
        const TerminalStyle style = terminalStyleOf(std::uint8_t(attr), depth_, palette_);
        Pen& p = pens_[size_t(attr)];
        p.bold = style.bold;
        p.blink = style.blink;
        p.reverse = style.reverse;
        p.underline = style.underline && !caps_.smul.empty();
        if (depth_ != ColourDepth::none) {
            const PairColours colours = pairColours(style.pair, depth_);
            p.fore = paletteColour(colours.fore, palette_);
            p.back = paletteColour(colours.back, palette_);
        }
    }
}

std::string CellWriter::colour(int c, bool fore) const {
    if (c >= directColour) {
        const int rgb = c - directColour;
        return std::string("\033[") + (fore ? "38" : "48") + ";2;" + std::to_string(rgb >> 16 & 0xFF) + ";" +
               std::to_string(rgb >> 8 & 0xFF) + ";" + std::to_string(rgb & 0xFF) + "m";
    }
    if (c < 0 || c > 255) return {};
    // setf and setb number the colours in the DOS order.
    const std::string& ansi = fore ? caps_.setaf : caps_.setab;
    return !ansi.empty() ? param(ansi, c) : param(fore ? caps_.setf : caps_.setb, cursesColourOf(c & 15));
}

// A capability with numeric parameters, or "" where the terminal has none. tiparm only
// formats: it needs no terminal. Each capability with its parameters is formatted once:
// moves and colours are weighed against each other for every piece of a frame.
std::string CellWriter::param(const std::string& cap, int a, int b) const {
    if (cap.empty()) return {};
    const auto at = reinterpret_cast<std::uintptr_t>(&cap), base = reinterpret_cast<std::uintptr_t>(&caps_);
    const bool cached = at >= base && at < base + sizeof caps_ && a >= 0 && a < 0x10000 && b >= 0 && b < 0x10000;
    const std::uint64_t key = std::uint64_t(at - base) << 32 | std::uint64_t(a) << 16 | std::uint64_t(b);
    if (cached) {
        const auto found = params_.find(key);
        if (found != params_.end()) return found->second;
    }
    const char* s = tiparm(cap.c_str(), a, b);
    std::string out = s ? withoutPadding(s) : "";
    if (cached) params_.emplace(key, out);
    return out;
}

void CellWriter::resize(int lines, int cols) {
    unknownRow_.fill(false);
    lines_ = std::max(lines, 1);
    cols_ = std::max(cols, 1);
    tooSmall_ = cols_ < screenCols || lines_ < screenRows - 1;
    rows_ = lines_ >= screenRows ? screenRows : screenRows - 1;
    top_ = lines_ > screenRows ? (lines_ - screenRows) / 2 : 0;
    left_ = cols_ > screenCols ? (cols_ - screenCols) / 2 : 0;
    haveShown_ = false;
}

void CellWriter::forget() {
    unknownRow_.fill(false);
    cursorRow_ = cursorCol_ = -1;
    penKnown_ = false;
    cursorMode_ = -1;
    shapeSent_ = false;
    haveShown_ = false;
}

std::string CellWriter::take() { return std::exchange(out_, std::string()); }

// Writing the cells between again, where they are few and look the same in the pen set:
// a shorter way right than any move. "" where it is not that.
std::string CellWriter::plainRun(int row, int fromCol, int toCol, const Pen& pen) const {
    const Screen* cells = drawing_ ? drawing_ : haveShown_ ? &shown_ : nullptr;
    const int r = row - top_ + 1;
    if (!cells || toCol - fromCol > 4 || r < 1 || r > rows_ || unknownRow_[size_t(r)]) return {};
    std::string run;
    for (int c = fromCol; c < toCol; ++c) {
        const int sc = c - left_ + 1;
        if (sc < 1 || sc > screenCols) return {};
        const Cell& cell = cells->at(r, sc);
        if (!looksSame(pen, penOf(cell.attr))) return {};
        appendUtf8(run, glyphs_[cell.ch]);
    }
    return run;
}

// The shortest way there the terminal offers.
std::string CellWriter::moveBytes(int fromRow, int fromCol, int row, int col, const Pen& pen, bool penKnown) const {
    if (row == fromRow && col == fromCol) return {};
    std::string best = param(caps_.cup, row, col);
    auto consider = [&](std::string s) {
        if (!s.empty() && s.size() < best.size()) best = std::move(s);
    };
    if (fromRow >= 0 && row == fromRow) {
        if (col > fromCol) {
            consider(col == fromCol + 1 ? caps_.cuf1 : "");
            consider(param(caps_.cuf, col - fromCol));
            if (penKnown) consider(plainRun(row, fromCol, col, pen));
        } else {
            consider(col == fromCol - 1 ? caps_.cub1 : "");
            consider(param(caps_.cub, fromCol - col));
        }
        consider(param(caps_.hpa, col));
        if (col == 0) consider(caps_.cr);
    } else if (fromRow >= 0 && col == fromCol) {
        consider(row > fromRow ? param(caps_.cud, row - fromRow) : param(caps_.cuu, fromRow - row));
        if (row == fromRow - 1) consider(caps_.cuu1);
        consider(param(caps_.vpa, row));
    }
    return best;
}

void CellWriter::moveTo(int row, int col) {
    out_ += moveBytes(cursorRow_, cursorCol_, row, col, pen_, penKnown_);
    cursorRow_ = row;
    cursorCol_ = col;
}

// The bytes that change the terminal's pen from `from` (unknown unless `known`) to `to`.
std::string CellWriter::penChange(const Pen& from, bool known, const Pen& to) const {
    std::string change;
    Pen now = from;
    const bool otherOff = (now.bold && !to.bold) || (now.blink && !to.blink) || (now.underline && !to.underline);
    if (known && now.reverse && !to.reverse && ansiReverse() && !otherOff) {
        change += "\033[27m";
        now.reverse = false;
    }
    if (!known || otherOff || (now.reverse && !to.reverse)) {
        // Attributes only go off all together, and colours may go with them.
        change += caps_.sgr0;
        now = Pen{};
    }
    if (to.bold && !now.bold) change += caps_.bold;
    if (to.blink && !now.blink) change += caps_.blink;
    if (to.reverse && !now.reverse) change += caps_.rev;
    if (to.underline && !now.underline) change += caps_.smul;
    if (to.fore >= 0 && to.fore != now.fore) change += colour(to.fore, true);
    if (to.back >= 0 && to.back != now.back) change += colour(to.back, false);
    // One SGR for the whole change where the terminal's strings allow.
    return joinSgr(change);
}

namespace {

std::uint64_t packed(int fore, int back, bool bold, bool blink, bool reverse, bool underline) {
    // Colours run from -1 (none) to a direct colour below 2^25; bit 55 is left for "known".
    return std::uint64_t(fore + 1) | std::uint64_t(back + 1) << 26 | std::uint64_t(bold) << 52 |
           std::uint64_t(blink) << 53 | std::uint64_t(reverse) << 54 | std::uint64_t(underline) << 56;
}

}  // namespace

// penChange(from, known, to), made once for each pair of pens; "" where the pen is set already.
const std::string& CellWriter::penBytes(const Pen& from, bool known, const Pen& to) const {
    static const std::string none;
    if (known && from == to) return none;
    const std::uint64_t a = packed(from.fore, from.back, from.bold, from.blink, from.reverse, from.underline) |
                            std::uint64_t(known) << 55,
                        b = packed(to.fore, to.back, to.bold, to.blink, to.reverse, to.underline);
    auto& changes = penChanges_[a];
    const auto found = changes.find(b);
    if (found != changes.end()) return found->second;
    return changes[b] = penChange(from, known, to);
}

// Whether the terminal's reverse video is ECMA-48's, which "\033[27m" ends alone.
bool CellWriter::ansiReverse() const { return ansiReverse_; }

// The same colours the other way round in reverse video look the same, and where the last
// run was in one colour pair and the next is in the same pair swapped (a highlight bar), a
// reverse on or off is shorter than two colours. Erasing takes the pen's own background,
// never the reversed one, so erases ask for the plain pen.
CellWriter::Pen CellWriter::swapped(const Pen& p) const {
    Pen s = p;
    std::swap(s.fore, s.back);
    s.reverse = !p.reverse;
    return s;
}

bool CellWriter::looksSame(const Pen& a, const Pen& b) const { return a == b || (mayReverse() && a == swapped(b)); }

bool CellWriter::mayReverse() const { return depth_ == ColourDepth::sixteen && ansiReverse_; }

// The pens that draw a piece: its own and, where reverse video may stand in, that pen's
// twin. An erase takes the pen's own background, never the reversed one.
int CellWriter::penChoices(const Piece& piece, bool erase, Pen (&out)[2]) const {
    const Pen want = penOf(piece.attr);
    out[0] = want;
    if (erase || !mayReverse() || want.reverse || want.fore < 0 || want.back < 0) return 1;
    out[1] = swapped(want);
    return 2;
}

// The pen to set for `want` and the bytes that set it.
std::pair<CellWriter::Pen, std::string> CellWriter::choosePen(const Pen& want, bool plain) const {
    if (penKnown_ && (pen_ == want || (!plain && looksSame(pen_, want)))) return {pen_, {}};
    std::pair<Pen, std::string> best = {want, penChange(pen_, penKnown_, want)};
    if (!plain && mayReverse() && !want.reverse && want.fore >= 0 && want.back >= 0) {
        const Pen other = swapped(want);
        std::string bytes = penChange(pen_, penKnown_, other);
        // Turning reverse on has its price later: the "\033[27m" that turns it off.
        const size_t later = penKnown_ && pen_.reverse ? 0 : 5;
        if (bytes.size() + later < best.second.size()) best = {other, std::move(bytes)};
    }
    return best;
}

void CellWriter::setPen(const Pen& want, bool plain) {
    auto [pen, bytes] = choosePen(want, plain);
    out_ += bytes;
    pen_ = pen;
    penKnown_ = true;
}

// Clears the terminal, in the background of `background` where the terminal fills with it.
void CellWriter::clearScreen(const Pen* background) {
    if (background)
        setPen(*background, true);
    else {
        out_ += caps_.sgr0;
        pen_ = Pen{};
        penKnown_ = true;
    }
    out_ += caps_.clear;
    unknownRow_.fill(false);
    cursorRow_ = cursorCol_ = 0;
}

// Writes the cell in the pen set.
void CellWriter::drawCell(int row, int col, const Cell& cell) {
    const int r = top_ + row - 1, c = left_ + col - 1;
    const bool scrolls = r == lines_ - 1 && c == cols_ - 1 && caps_.lastCellScrolls;
    moveTo(r, c);
    if (scrolls) out_ += caps_.rmam;
    appendUtf8(out_, glyphs_[cell.ch]);
    if (scrolls) out_ += caps_.smam;
    // At the right margin the terminal may or may not have moved on.
    if (++cursorCol_ >= cols_) cursorRow_ = cursorCol_ = -1;
}

// The changed cells of the screen as pieces, row by row. Blanks the terminal can erase in
// their colour are pieces of their own, each with the erase that would cover them and the
// blanks of that colour after them up to the last that changed.
std::vector<CellWriter::Piece> CellWriter::pieces(const Screen& screen) const {
    const bool canErase = !caps_.ech.empty() && caps_.bce && depth_ != ColourDepth::none;
    std::vector<Piece> out;
    bool lastErasable = false;
    for (int row = 1; row <= rows_; ++row)
        for (int col = 1; col <= screenCols; ++col) {
            if (!changed(screen, row, col)) continue;
            const Cell& cell = screen.at(row, col);
            const int r = top_ + row - 1, c = left_ + col - 1;
            const bool scrolls = r == lines_ - 1 && c == cols_ - 1 && caps_.lastCellScrolls;
            if (scrolls && caps_.rmam.empty()) continue;  // it would scroll the screen
            const size_t bytes = glyphBytes_[cell.ch] + (scrolls ? caps_.rmam.size() + caps_.smam.size() : 0);
            // An erase draws no reverse video and no underline.
            const bool erasable =
                canErase && cell.ch == ' ' && !penOf(cell.attr).reverse && !penOf(cell.attr).underline;
            if (!out.empty()) {
                Piece& last = out.back();
                if (last.row == row && last.col + last.len == col && last.attr == cell.attr &&
                    lastErasable == erasable) {
                    ++last.len;
                    last.bytes += bytes;
                    continue;
                }
            }
            Piece piece;
            piece.row = row;
            piece.col = col;
            piece.len = 1;
            piece.attr = cell.attr;
            piece.bytes = bytes;
            if (erasable) {
                int lastChanged = col;
                for (int end = col + 1; end <= screenCols && screen.at(row, end) == cell; ++end)
                    if (changed(screen, row, end)) lastChanged = end;
                // No erase is shorter than a few blanks.
                if (lastChanged - col + 1 >= 5) piece.erase = lastChanged - col + 1;
            }
            out.push_back(piece);
            lastErasable = erasable;
        }
    return out;
}

// The cheapest way to draw the pieces: each in its own pen or in its reverse-video twin,
// which shows it the same (a highlight bar next to its frame is one reverse away), or where
// it may be erased, an erase in its own pen (erasing takes the pen's own background, never
// the reversed one); the moves between and the move to the cursor after, all counted in
// bytes.
// Paths that arrive at a piece in the same pen at the same place are one.
std::vector<CellWriter::Step> CellWriter::plan(const std::vector<Piece>& all, int endRow, int endCol) const {
    struct State {
        Pen pen;
        bool known = false;
        int row = -1, col = -1;
        size_t cost = 0;
        int prev = -1;
        Step step;
        int next = -1;  // the next state at the same piece
    };
    const size_t n = all.size();
    std::vector<State> states;
    states.reserve(3 * n + 1);
    states.push_back(State{pen_, penKnown_, cursorRow_, cursorCol_, 0, -1, {}});
    // The states that arrive at each piece (and after the last), as lists through `next` in
    // the order they came (of paths as short, the first is kept).
    std::vector<int> at(n + 1, -1), last(n + 1, -1);
    at[0] = last[0] = 0;
    auto arrive = [&](size_t where, State s) {
        for (int k = at[where]; k >= 0; k = states[size_t(k)].next) {
            State& other = states[size_t(k)];
            if (other.pen == s.pen && other.known == s.known && other.row == s.row && other.col == s.col) {
                if (s.cost < other.cost) s.next = other.next, other = s;
                return;
            }
        }
        const int k = int(states.size());
        (at[where] < 0 ? at[where] : states[size_t(last[where])].next) = k;
        last[where] = k;
        states.push_back(s);
    };
    for (size_t i = 0; i < n; ++i) {
        const Piece& piece = all[i];
        const int r = top_ + piece.row - 1, c = left_ + piece.col - 1;
        // At the right margin the terminal may or may not have moved on.
        const bool margin = c + piece.len >= cols_;
        size_t past = i + 1;  // the first piece an erase from here leaves
        while (past < n && all[past].row == piece.row && all[past].col < piece.col + piece.erase) ++past;
        const size_t erase = piece.erase > 0 ? param(caps_.ech, piece.erase).size() : 0;
        for (int k = at[i]; k >= 0; k = states[size_t(k)].next) {
            const State from = states[size_t(k)];
            const size_t moved = from.cost + moveBytes(from.row, from.col, r, c, from.pen, from.known).size();
            Pen pens[2];
            for (int e = 0; e < (piece.erase > 0 ? 2 : 1); ++e) {
                const int count = penChoices(piece, e == 1, pens);
                for (int p = 0; p < count; ++p) {
                    const size_t cost = moved + penBytes(from.pen, from.known, pens[p]).size();
                    if (e == 1)
                        arrive(past, State{pens[p], true, r, c, cost + erase, k, {int(i), pens[p], true}});
                    else
                        arrive(i + 1, State{pens[p],
                                            true,
                                            margin ? -1 : r,
                                            margin ? -1 : c + piece.len,
                                            cost + piece.bytes,
                                            k,
                                            {int(i), pens[p], false}});
                }
            }
        }
    }
    int best = -1;
    size_t bestCost = 0;
    for (int k = at[n]; k >= 0; k = states[size_t(k)].next) {
        const State& s = states[size_t(k)];
        const size_t total =
            s.cost + (endRow >= 0 ? moveBytes(s.row, s.col, endRow, endCol, s.pen, s.known).size() : 0);
        if (best < 0 || total < bestCost) best = k, bestCost = total;
    }
    std::vector<Step> steps;
    for (int k = best; k > 0; k = states[size_t(k)].prev) steps.push_back(states[size_t(k)].step);
    std::reverse(steps.begin(), steps.end());
    return steps;
}

void CellWriter::drawPiece(const Screen& screen, const Piece& piece, const Step& step) {
    moveTo(top_ + piece.row - 1, left_ + piece.col - 1);
    out_ += penBytes(pen_, penKnown_, step.pen);
    pen_ = step.pen;
    penKnown_ = true;
    if (step.erase) {
        out_ += param(caps_.ech, piece.erase);  // the cursor stays
        return;
    }
    for (int k = 0; k < piece.len; ++k) drawCell(piece.row, piece.col + k, screen.at(piece.row, piece.col + k));
}

bool CellWriter::changed(const Screen& screen, int row, int col) const {
    return !haveShown_ || unknownRow_[size_t(row)] || shown_.at(row, col) != screen.at(row, col);
}

// Where rows of the screen are the rows the terminal shows moved up or down by one (a list
// scrolled by a line), the terminal moves them itself within a scroll region, and only the
// row brought in is drawn. True when it did.
bool CellWriter::scroll(const Screen& screen) {
    if (!haveShown_ || caps_.csr.empty()) return false;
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
    for (int r = 1; r <= rows_; ++r)
        if ((rowChanged[size_t(r)] = !sameRow(r, r))) ++changedRows;
    if (changedRows < 2) return false;
    int bestShift = 0, bestFirst = 0, bestLast = 0, bestGain = 1;  // at least two rows saved
    for (int shift : {1, -1}) {
        if ((shift == 1 ? caps_.ind : caps_.ri).empty()) continue;
        for (int r = 1; r <= rows_;) {
            if (r + shift < 1 || r + shift > rows_ || !sameRow(r, r + shift)) {
                ++r;
                continue;
            }
            const int first = r;
            int gain = 0;
            for (; r <= rows_ && r + shift >= 1 && r + shift <= rows_ && sameRow(r, r + shift); ++r)
                if (rowChanged[size_t(r)]) ++gain;
            if (gain > bestGain) bestShift = shift, bestFirst = first, bestLast = r - 1, bestGain = gain;
        }
    }
    if (bestShift == 0) return false;
    // The region holds the rows moved and the one they move over; the cursor goes to its
    // edge, where ind (or ri) scrolls it by a line.
    const int regionTop = bestShift == 1 ? bestFirst : bestFirst - 1,
              regionBottom = bestShift == 1 ? bestLast + 1 : bestLast;
    out_ += param(caps_.csr, top_ + regionTop - 1, top_ + regionBottom - 1);
    cursorRow_ = cursorCol_ = -1;  // csr homes the cursor on some terminals
    moveTo(top_ + (bestShift == 1 ? regionBottom : regionTop) - 1, left_);
    out_ += bestShift == 1 ? caps_.ind : caps_.ri;
    out_ += param(caps_.csr, 0, lines_ - 1);
    cursorRow_ = cursorCol_ = -1;  // ind may be a newline, which the tty may make \r\n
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
    drawing_ = &screen;
    if (haveShown_) scroll(screen);
    if (!haveShown_) {
        // A fresh start: clear in the commonest colour, where the clear takes it and there is
        // nothing around the screen to colour, and draw what differs from that.
        std::array<int, 256> uses{};
        for (const Cell& cell : screen.cells())
            if (cell.ch == ' ') ++uses[cell.attr];
        const auto commonest = std::uint8_t(std::max_element(uses.begin(), uses.end()) - uses.begin());
        const Pen background = penOf(commonest);
        const bool fill = caps_.bce && depth_ != ColourDepth::none && !background.reverse && !background.underline &&
                          top_ == 0 && left_ == 0 && cols_ == screenCols && lines_ <= screenRows;
        clearScreen(fill ? &background : nullptr);
        if (fill) {
            for (int row = 1; row <= screenRows; ++row)
                for (int col = 1; col <= screenCols; ++col) shown_.at(row, col) = Cell{' ', commonest};
            haveShown_ = true;
        }
    }
    const std::vector<Piece> all = pieces(screen);
    for (const Step& step : plan(all, endRow, endCol)) drawPiece(screen, all[size_t(step.piece)], step);
    shown_ = screen;
    haveShown_ = true;
    unknownRow_.fill(false);
    drawing_ = nullptr;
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
    draw(screen, visible ? top_ + screen.row() - 1 : -1, visible ? left_ + col - 1 : -1);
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
    out_ += caps_.mouseOff + caps_.sgr0 + caps_.op + param(caps_.csr, 0, lines_ - 1);
    cursorRow_ = cursorCol_ = -1;
    moveTo(lines_ - 1, 0);
    out_ += caps_.cnorm;
    if (shapeSent_) out_ += caps_.shapeReset;
}

std::string CellWriter::hasteBytes() const {
    return caps_.mouseOff + caps_.sgr0 + caps_.op + param(caps_.csr, 0, lines_ - 1) + param(caps_.cup, lines_ - 1, 0) +
           caps_.cnorm + caps_.shapeReset + caps_.rmkx + caps_.rmcup;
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
