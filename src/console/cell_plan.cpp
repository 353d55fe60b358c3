// SPDX-License-Identifier: MIT
#include "console/cell_plan.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "console/cp437.h"

namespace ampworks {

namespace {

// Without the padding delays ("$<5>") of old descriptions: no terminal today needs them.
std::string withoutPadding(const std::string& s) {
    std::string out;
    for (const char* p = s.c_str(); *p; ++p) {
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

// --- Capabilities with parameters ------------------------------------------------------

ParameterString::ParameterString(std::string capability, CapabilityFormatter formatter)
    : text_(std::move(capability)), formatter_(formatter) {
    if (text_.empty()) return;
    // Text, an optional %i before any parameter, %p1%d and %p2%d, %% for a percent sign.
    const std::string plain = withoutPadding(text_);
    Part part;
    simple_ = true;
    bool pushed = false;
    for (size_t i = 0; i < plain.size() && simple_; ++i) {
        if (plain[i] != '%') {
            part.text += plain[i];
            continue;
        }
        if (plain.compare(i, 2, "%%") == 0) {
            part.text += '%';
            ++i;
        } else if (plain.compare(i, 2, "%i") == 0 && !pushed && !increment_) {
            increment_ = true;
            ++i;
        } else if ((plain.compare(i, 5, "%p1%d") == 0 || plain.compare(i, 5, "%p2%d") == 0)) {
            part.parameter = plain[i + 2] - '0';
            parts_.push_back(std::move(part));
            part = Part{};
            pushed = true;
            i += 4;
        } else {
            simple_ = false;
        }
    }
    parts_.push_back(std::move(part));
    if (!simple_) parts_.clear();
}

std::string ParameterString::operator()(int a, int b) const {
    if (text_.empty()) return {};
    if (!simple_) {
        const char* s = formatter_ ? formatter_(text_.c_str(), a, b) : nullptr;
        return s ? withoutPadding(s) : std::string();
    }
    if (increment_) ++a, ++b;
    std::string out;
    for (const Part& part : parts_) {
        out += part.text;
        if (part.parameter) out += std::to_string(part.parameter == 1 ? a : b);
    }
    return out;
}

// --- The cost model ---------------------------------------------------------------------

CostModel::CostModel() : CostModel(TerminalCapabilities{}, ColourDepth::none, {}, Palette::terminal, nullptr) {}

CostModel::CostModel(TerminalCapabilities caps, ColourDepth depth, const std::array<char32_t, 256>& glyphs,
                     Palette palette, CapabilityFormatter formatter)
    : caps_(std::move(caps)), depth_(depth), palette_(palette) {
    ansiReverse_ = caps_.rev == "\033[7m";
    for (size_t ch = 0; ch < glyphs.size(); ++ch) {
        std::string utf8;
        appendUtf8(utf8, glyphs[ch]);
        Glyph& g = glyphs_[ch];
        g.size = std::uint8_t(std::min(utf8.size(), sizeof g.bytes));
        std::copy_n(utf8.begin(), g.size, g.bytes);
    }
    auto make = [formatter](const std::string& cap) { return ParameterString(cap, formatter); };
    cup_ = make(caps_.cup), ech_ = make(caps_.ech), setaf_ = make(caps_.setaf), setab_ = make(caps_.setab);
    setf_ = make(caps_.setf), setb_ = make(caps_.setb), cuf_ = make(caps_.cuf), cub_ = make(caps_.cub);
    cuu_ = make(caps_.cuu), cud_ = make(caps_.cud), hpa_ = make(caps_.hpa), vpa_ = make(caps_.vpa);
    csr_ = make(caps_.csr);
    reverseOff_ = tokensOf("\033[27m");
    sgr0_ = tokensOf(caps_.sgr0);
    bold_ = tokensOf(caps_.bold);
    blink_ = tokensOf(caps_.blink);
    rev_ = tokensOf(caps_.rev);
    smul_ = tokensOf(caps_.smul);
    // How each attribute is drawn.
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
    // Each colour a pen (or its twin) may set, formatted once.
    for (const Pen& p : pens_)
        for (const auto& [c, fore] : std::initializer_list<std::pair<int, bool>>{
                 {p.fore, true}, {p.back, true}, {p.fore, false}, {p.back, false}}) {
            if (c < 0) continue;
            const bool known = std::any_of(colours_.begin(), colours_.end(),
                                           [&](const ColourTokens& t) { return t.colour == c && t.fore == fore; });
            if (!known) colours_.push_back({c, fore, tokensOf(colour(c, fore))});
        }
}

CostModel::Tokens CostModel::tokensOf(const std::string& s) {
    // As terminals read them: ESC [, digits and semicolons, m.
    Tokens out;
    for (size_t i = 0; i < s.size();) {
        size_t end = i;
        bool sgr = false;
        if (s.compare(i, 2, "\033[") == 0) {
            end = i + 2;
            while (end < s.size() && ((s[end] >= '0' && s[end] <= '9') || s[end] == ';')) ++end;
            sgr = end < s.size() && s[end] == 'm';
        }
        if (!sgr) {
            if (out.empty() || out.back().sgr) out.push_back({false, {}});
            out.back().text += s[i++];
            continue;
        }
        const std::string p = s.substr(i + 2, end - i - 2);
        out.push_back({true, p.empty() ? "0" : p});
        i = end + 1;
    }
    return out;
}

std::string CostModel::colour(int c, bool fore) const {
    if (c >= directColour) {
        const int rgb = c - directColour;
        return std::string("\033[") + (fore ? "38" : "48") + ";2;" + std::to_string(rgb >> 16 & 0xFF) + ";" +
               std::to_string(rgb >> 8 & 0xFF) + ";" + std::to_string(rgb & 0xFF) + "m";
    }
    if (c < 0 || c > 255) return {};
    // setf and setb number the colours in the DOS order.
    const ParameterString& ansi = fore ? setaf_ : setab_;
    return !ansi.empty() ? ansi(c) : (fore ? setf_ : setb_)(cursesColourOf(c & 15));
}

const CostModel::Tokens& CostModel::colourTokens(int c, bool fore, Tokens& spare) const {
    for (const ColourTokens& t : colours_)
        if (t.colour == c && t.fore == fore) return t.tokens;
    spare = tokensOf(colour(c, fore));
    return spare;
}

// The pieces of a pen change in order: attributes only go off all together (and colours may
// go with them), ECMA-48's reverse video alone.
template <typename Add>
void CostModel::penChangeTokens(const Pen& from, bool known, const Pen& to, Add&& add) const {
    Pen now = from;
    const bool otherOff = (now.bold && !to.bold) || (now.blink && !to.blink) || (now.underline && !to.underline);
    if (known && now.reverse && !to.reverse && ansiReverse_ && !otherOff) {
        add(reverseOff_);
        now.reverse = false;
    }
    if (!known || otherOff || (now.reverse && !to.reverse)) {
        add(sgr0_);
        now = Pen{};
    }
    if (to.bold && !now.bold) add(bold_);
    if (to.blink && !now.blink) add(blink_);
    if (to.reverse && !now.reverse) add(rev_);
    if (to.underline && !now.underline) add(smul_);
    Tokens spare;
    if (to.fore >= 0 && to.fore != now.fore) add(colourTokens(to.fore, true, spare));
    if (to.back >= 0 && to.back != now.back) add(colourTokens(to.back, false, spare));
}

// Side by side, SGR sequences go as one: "\033[30m\033[47m" as "\033[30;47m".
std::string CostModel::penChange(const Pen& from, bool known, const Pen& to) const {
    std::string out;
    bool open = false;
    penChangeTokens(from, known, to, [&](const Tokens& tokens) {
        for (const Token& t : tokens) {
            if (t.sgr) {
                out += open ? ";" : "\033[";
                open = true;
            } else if (open) {
                out += 'm';
                open = false;
            }
            out += t.text;
        }
    });
    if (open) out += 'm';
    return out;
}

std::size_t CostModel::penChangeSize(const Pen& from, bool known, const Pen& to) const {
    std::size_t size = 0;
    bool open = false;
    penChangeTokens(from, known, to, [&](const Tokens& tokens) {
        for (const Token& t : tokens) {
            if (t.sgr) {
                size += open ? 1 : 2;
                open = true;
            } else if (open) {
                ++size;
                open = false;
            }
            size += t.text.size();
        }
    });
    return size + (open ? 1 : 0);
}

// The same colours the other way round in reverse video look the same, and where the last
// run was in one colour pair and the next is in the same pair swapped (a highlight bar), a
// reverse on or off is shorter than two colours.
Pen CostModel::swapped(const Pen& p) {
    Pen s = p;
    std::swap(s.fore, s.back);
    s.reverse = !p.reverse;
    return s;
}

// Writing the cells between again, where they are few and look the same in the pen set:
// a shorter way right than any move. "" where it is not that.
std::string CostModel::plainRun(int row, int fromCol, int toCol, const Pen& pen, const Placement& place,
                                const KnownCells& known) const {
    const int r = row - place.top + 1;
    if (!known.cells || !known.unknownRow || toCol - fromCol > 4 || r < 1 || r > place.rows ||
        (*known.unknownRow)[size_t(r)])
        return {};
    std::string run;
    for (int c = fromCol; c < toCol; ++c) {
        const int sc = c - place.left + 1;
        if (sc < 1 || sc > screenCols) return {};
        const Cell& cell = known.cells->at(r, sc);
        if (!looksSame(pen, penOf(cell.attr))) return {};
        run += glyph(cell.ch);
    }
    return run;
}

// The shortest way there the terminal offers.
std::string CostModel::move(int fromRow, int fromCol, int row, int col, const Pen& pen, bool penKnown,
                            const Placement& place, const KnownCells& known) const {
    if (row == fromRow && col == fromCol) return {};
    std::string best = cup_(row, col);
    auto consider = [&](std::string s) {
        if (!s.empty() && s.size() < best.size()) best = std::move(s);
    };
    if (fromRow >= 0 && row == fromRow) {
        if (col > fromCol) {
            consider(col == fromCol + 1 ? caps_.cuf1 : "");
            consider(cuf_(col - fromCol));
            if (penKnown) consider(plainRun(row, fromCol, col, pen, place, known));
        } else {
            consider(col == fromCol - 1 ? caps_.cub1 : "");
            consider(cub_(fromCol - col));
        }
        consider(hpa_(col));
        if (col == 0) consider(caps_.cr);
    } else if (fromRow >= 0 && col == fromCol) {
        consider(row > fromRow ? cud_(row - fromRow) : cuu_(fromRow - row));
        if (row == fromRow - 1) consider(caps_.cuu1);
        consider(vpa_(row));
    }
    return best;
}

// --- Planning a frame -------------------------------------------------------------------

namespace {

bool changedCell(const Screen& screen, const KnownCells& known, int row, int col) {
    return !known.cells || (known.unknownRow && (*known.unknownRow)[size_t(row)]) ||
           known.cells->at(row, col) != screen.at(row, col);
}

// The pens that draw a piece: its own and, where reverse video may stand in, that pen's
// twin. An erase takes the pen's own background, never the reversed one.
int penChoices(const CostModel& model, const Piece& piece, bool erase, Pen (&out)[2]) {
    const Pen want = model.penOf(piece.attr);
    out[0] = want;
    if (erase || !model.mayReverse() || want.reverse || want.fore < 0 || want.back < 0) return 1;
    out[1] = CostModel::swapped(want);
    return 2;
}

}  // namespace

std::vector<Piece> framePieces(const CostModel& model, const Placement& place, const Screen& screen,
                               const KnownCells& known) {
    const TerminalCapabilities& caps = model.caps();
    const bool canErase = !caps.ech.empty() && caps.bce && model.depth() != ColourDepth::none;
    std::vector<Piece> out;
    bool lastErasable = false;
    for (int row = 1; row <= place.rows; ++row)
        for (int col = 1; col <= screenCols; ++col) {
            if (!changedCell(screen, known, row, col)) continue;
            const Cell& cell = screen.at(row, col);
            const int r = place.top + row - 1, c = place.left + col - 1;
            const bool scrolls = r == place.lines - 1 && c == place.cols - 1 && caps.lastCellScrolls;
            if (scrolls && caps.rmam.empty()) continue;  // it would scroll the screen
            const size_t bytes = model.glyph(cell.ch).size() + (scrolls ? caps.rmam.size() + caps.smam.size() : 0);
            // An erase draws no reverse video and no underline.
            const Pen& pen = model.penOf(cell.attr);
            const bool erasable = canErase && cell.ch == ' ' && !pen.reverse && !pen.underline;
            if (!out.empty()) {
                Piece& last = out.back();
                if (last.row == row && last.col + last.len == col && last.attr == cell.attr &&
                    lastErasable == erasable) {
                    ++last.len;
                    last.bytes += bytes;
                    continue;
                }
            }
            Piece piece{.row = row, .col = col, .len = 1, .attr = cell.attr, .bytes = bytes};
            if (erasable) {
                int lastChanged = col;
                for (int end = col + 1; end <= screenCols && screen.at(row, end) == cell; ++end)
                    if (changedCell(screen, known, row, end)) lastChanged = end;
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
// bytes. Paths that arrive at a piece in the same pen at the same place are one.
std::vector<Step> planFrame(const CostModel& model, const Placement& place, const std::vector<Piece>& all,
                            const TerminalState& start, const Screen& screen, const KnownCells& known, int endRow,
                            int endCol) {
    // Moves write cells again from the screen being drawn.
    const KnownCells drawing{&screen, known.unknownRow};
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
    states.push_back(State{start.pen, start.penKnown, start.row, start.col, 0, -1, {}});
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
        const int r = place.top + piece.row - 1, c = place.left + piece.col - 1;
        // At the right margin the terminal may or may not have moved on.
        const bool margin = c + piece.len >= place.cols;
        size_t past = i + 1;  // the first piece an erase from here leaves
        while (past < n && all[past].row == piece.row && all[past].col < piece.col + piece.erase) ++past;
        const size_t erase = piece.erase > 0 ? model.ech()(piece.erase).size() : 0;
        for (int k = at[i]; k >= 0; k = states[size_t(k)].next) {
            const State from = states[size_t(k)];
            const size_t moved =
                from.cost + model.move(from.row, from.col, r, c, from.pen, from.known, place, drawing).size();
            Pen pens[2];
            for (int e = 0; e < (piece.erase > 0 ? 2 : 1); ++e) {
                const int count = penChoices(model, piece, e == 1, pens);
                for (int p = 0; p < count; ++p) {
                    const size_t cost =
                        moved +
                        (from.known && from.pen == pens[p] ? 0 : model.penChangeSize(from.pen, from.known, pens[p]));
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
            s.cost +
            (endRow >= 0 ? model.move(s.row, s.col, endRow, endCol, s.pen, s.known, place, drawing).size() : 0);
        if (best < 0 || total < bestCost) best = k, bestCost = total;
    }
    std::vector<Step> steps;
    for (int k = best; k > 0; k = states[size_t(k)].prev) steps.push_back(states[size_t(k)].step);
    std::reverse(steps.begin(), steps.end());
    return steps;
}

DrawnSteps drawSteps(const CostModel& model, const Placement& place, const std::vector<Piece>& pieces,
                     const std::vector<Step>& steps, const TerminalState& start, const Screen& screen,
                     const KnownCells& known) {
    const KnownCells drawing{&screen, known.unknownRow};
    const TerminalCapabilities& caps = model.caps();
    DrawnSteps d{{}, start};
    TerminalState& now = d.end;
    auto moveTo = [&](int row, int col) {
        d.bytes += model.move(now.row, now.col, row, col, now.pen, now.penKnown, place, drawing);
        now.row = row;
        now.col = col;
    };
    for (const Step& step : steps) {
        const Piece& piece = pieces[size_t(step.piece)];
        moveTo(place.top + piece.row - 1, place.left + piece.col - 1);
        if (!(now.penKnown && now.pen == step.pen)) d.bytes += model.penChange(now.pen, now.penKnown, step.pen);
        now.pen = step.pen;
        now.penKnown = true;
        if (step.erase) {
            d.bytes += model.ech()(piece.erase);  // the cursor stays
            continue;
        }
        for (int k = 0; k < piece.len; ++k) {
            const int r = place.top + piece.row - 1, c = place.left + piece.col + k - 1;
            const bool scrolls = r == place.lines - 1 && c == place.cols - 1 && caps.lastCellScrolls;
            moveTo(r, c);
            if (scrolls) d.bytes += caps.rmam;
            d.bytes += model.glyph(screen.at(piece.row, piece.col + k).ch);
            if (scrolls) d.bytes += caps.smam;
            // At the right margin the terminal may or may not have moved on.
            if (++now.col >= place.cols) now.row = now.col = -1;
        }
    }
    return d;
}

std::pair<Pen, std::string> choosePen(const CostModel& model, const TerminalState& from, const Pen& want, bool plain) {
    if (from.penKnown && (from.pen == want || (!plain && model.looksSame(from.pen, want)))) return {from.pen, {}};
    std::pair<Pen, std::string> best = {want, model.penChange(from.pen, from.penKnown, want)};
    if (!plain && model.mayReverse() && !want.reverse && want.fore >= 0 && want.back >= 0) {
        const Pen other = CostModel::swapped(want);
        std::string bytes = model.penChange(from.pen, from.penKnown, other);
        // Turning reverse on has its price later: the "\033[27m" that turns it off.
        const size_t later = from.penKnown && from.pen.reverse ? 0 : 5;
        if (bytes.size() + later < best.second.size()) best = {other, std::move(bytes)};
    }
    return best;
}

}  // namespace ampworks
