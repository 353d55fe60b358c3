// SPDX-License-Identifier: MIT
#include "cli/csv.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "ui/format.h"

namespace ampworks::cli {

namespace {
// Reads CSV from a stream through one fixed buffer and writes cells back with quotes where needed.
// All reading rests on peek, which refills the buffer once it is used up. Rows are read in two
// ways: byte by byte into strings, which handles quotes, limits and rows that cross a refill, or
// as views straight into the buffer, which falls back to the first way whenever a row is not
// simple. The first error is kept and ends all further reading.
constexpr int endOfInput = -1;
}

int CsvReader::peek() {
    if (at_ == end_) {
        if (ended_) return endOfInput;
        in_.read(buffer_, sizeof buffer_);
        // The last block is usually short, which sets the stream's fail bit though its bytes are
        // good, so the count read decides and only bad() is an error.
        end_ = std::size_t(in_.gcount());
        at_ = 0;
        if (in_.bad()) {
            error_ = Error::readFailed;
            ended_ = true;
            end_ = 0;
        }
        if (end_ == 0) {
            ended_ = true;
            return endOfInput;
        }
        if (!started_) {
            started_ = true;
            // Only the first block can hold the mark. If the input is nothing but the mark, the
            // buffer is used up again and the second peek finds the end.
            if (end_ >= 3 && buffer_[0] == '\xEF' && buffer_[1] == '\xBB' && buffer_[2] == '\xBF') at_ = 3;
            if (at_ == end_) return peek();
        }
    }
    // By way of unsigned char a byte 0xFF gives 255, not the -1 that means the end of the input.
    return static_cast<unsigned char>(buffer_[at_]);
}

int CsvReader::get() {
    const int c = peek();
    if (c != endOfInput) ++at_;
    return c;
}

void CsvReader::takeRun(std::string& cell, bool quoted) {
    // The bytes up to the next that ends a run, at once from the buffer (at most what it holds,
    // so a long cell is still caught by the cell's limit).
    std::size_t to = at_;
    if (quoted) {
        while (to < end_ && buffer_[to] != '"') ++to;
    } else {
        // A quote does not end an unquoted run, so 5"x is read as it stands.
        for (char b; to < end_ && (b = buffer_[to]) != ',' && b != '\n' && b != '\r';) ++to;
    }
    cell.append(buffer_ + at_, to - at_);
    at_ = to;
}

bool CsvReader::next(std::vector<std::string>& row) {
    // The row's strings are kept from one row to the next and filled in place: a row of short
    // cells costs no allocation. count is the cells ended so far, row[count] the one being read.
    std::size_t count = 0, rowBytes = 0;
    // Cuts the row to the cells ended, dropping strings left over from a longer row before it.
    auto done = [&](bool ok) {
        row.resize(count);
        return ok;
    };
    if (error_ != Error::none) return done(false);
    // Adding a string may move the others, so cell must be set anew from what this returns.
    auto open = [&]() -> std::string& {
        if (count == row.size()) row.emplace_back();
        row[count].clear();
        return row[count];
    };
    std::string* cell = &open();
    bool quoted = false, any = false, wasQuoted = false;
    auto endCell = [&](bool last) {
        if (cell->size() > limits_.cellBytes) {
            error_ = Error::cellTooLong;
            return false;
        }
        if (count >= limits_.rowCells) {
            error_ = Error::tooManyCells;
            return false;
        }
        // Only the cells' contents count towards the row's limit here, not commas or enclosing
        // quotes.
        rowBytes += cell->size();
        if (rowBytes > limits_.rowBytes) {
            error_ = Error::rowTooLong;
            return false;
        }
        ++count;
        if (!last) cell = &open();
        wasQuoted = false;
        return true;
    };
    for (;;) {
        if (at_ == end_ && peek() == endOfInput) break;
        any = true;
        // Checked on every pass, so a cell that never ends is stopped at most about one buffer
        // past its limit.
        if (cell->size() > limits_.cellBytes) {
            error_ = Error::cellTooLong;
            return done(false);
        }
        // Most bytes are of an unquoted cell: taken a run at a time, straight from the buffer.
        if (const char b = buffer_[at_]; !quoted && b != '"' && b != ',' && b != '\n' && b != '\r') {
            takeRun(*cell, false);
            continue;
        }
        const int c = get();
        // Inside quotes, commas and line ends are text. A quote followed by another stands for one
        // quote, and any other closes the quoted part: "a""b" gives a"b.
        if (quoted) {
            if (c != '"') {
                *cell += char(c);
                takeRun(*cell, true);
            } else if (peek() == '"') {
                *cell += '"';
                get();
            } else {
                quoted = false;
            }
        } else if (c == '"' && cell->empty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == ',') {
            if (!endCell(false)) return done(false);
        } else if (c == '\n' || c == '\r') {
            // The peek may refill the buffer, so a CRLF split between two blocks still ends one
            // row.
            if (c == '\r' && peek() == '\n') get();
            return done(endCell(true));
        } else {
            *cell += char(c);
            takeRun(*cell, false);
        }
    }
    // A failed read also arrives here as the end of the input; its error is kept rather than
    // blamed on an open quote.
    if (error_ != Error::none || quoted) {
        if (error_ == Error::none) error_ = Error::unclosedQuote;
        return done(false);
    }
    // With no byte read there is no row, so a final line end adds none, while a last row without
    // one is still returned.
    if (!any) return done(false);
    return done(endCell(true));
}

bool CsvReader::next(std::vector<std::string_view>& row) {
    row.clear();
    // Until started_ is set the mark has not been looked for, so the first row takes the slower
    // way. at_ moves only once the whole row fits, which lets the fallback read the same row from
    // its start.
    if (error_ == Error::none && started_ && at_ < end_) {
        // A row of the buffer up to its line end with no quote in it, within every limit.
        const char* const from = buffer_ + at_;
        const char* const stop = buffer_ + end_;
        const char* end = from;
        bool plain = true;
        for (; end < stop && *end != '\n' && *end != '\r'; ++end) plain = plain && *end != '"';
        // A CR as the buffer's last byte leaves open whether an LF follows in the next block, so
        // that row is read the slower way.
        const bool whole = end < stop && (*end == '\n' || end + 1 < stop);  // a CR's LF, if any, in view
        if (plain && whole && std::size_t(end - from) <= limits_.rowBytes) {
            bool fits = true;
            for (const char* cell = from;;) {
                const char* comma = std::find(cell, end, ',');
                // No error is set here: the fallback reads the row again and reports the limit
                // itself.
                if (std::size_t(comma - cell) > limits_.cellBytes || row.size() >= limits_.rowCells) {
                    fits = false;
                    break;
                }
                row.emplace_back(cell, std::size_t(comma - cell));
                // Tested after the cell is added, so a row "a," gives a and an empty cell.
                if (comma == end) break;
                cell = comma + 1;
            }
            if (fits) {
                at_ = std::size_t(end - buffer_) + 1;
                if (*end == '\r' && at_ < end_ && buffer_[at_] == '\n') ++at_;
                return true;
            }
            row.clear();
        }
    }
    if (!next(owned_)) return false;
    row.assign(owned_.begin(), owned_.end());
    return true;
}

std::string CsvReader::errorText() const {
    switch (error_) {
    case Error::none: break;
    case Error::unclosedQuote: return "the CSV ends inside a quoted cell";
    case Error::cellTooLong: return "a cell longer than " + std::to_string(limits_.cellBytes) + " bytes";
    case Error::rowTooLong: return "a row longer than " + std::to_string(limits_.rowBytes) + " bytes";
    case Error::tooManyCells: return "a row of more than " + std::to_string(limits_.rowCells) + " cells";
    case Error::readFailed: return "the input could not be read";
    }
    return {};
}

namespace {

// A cell that could be read otherwise is quoted: one with a separator, a quote or a line end,
// blanks at either end, or a byte order mark to begin with.
bool plainCell(std::string_view c) {
    // The mark is looked for in every cell, as this does not know which will open the output.
    const bool mark = c.size() >= 3 && c[0] == '\xEF' && c[1] == '\xBB' && c[2] == '\xBF';
    bool plain = c.empty() || (c.front() != ' ' && c.back() != ' ' && !mark);
    for (const char ch : c)
        if (ch == ',' || ch == '"' || ch == '\r' || ch == '\n') plain = false;
    return plain;
}

}  // namespace

void appendCsvCell(std::string& out, std::string_view c, bool first) {
    if (!first) out.push_back(',');
    if (plainCell(c)) {
        out.append(c.data(), c.size());
        return;
    }
    out += '"';
    for (char ch : c) {
        if (ch == '"') out += '"';
        out += ch;
    }
    out += '"';
}

// Nothing checks the room. The worst case is a comma, two enclosing quotes and every byte doubled:
// a cell of two quotes takes 1 + 2 + 4 = 7 bytes, which is csvCellMax.
char* putCsvCell(char* out, std::string_view c, bool first) {
    if (!first) *out++ = ',';
    if (plainCell(c)) {
        for (const char ch : c) *out++ = ch;
        return out;
    }
    *out++ = '"';
    for (const char ch : c) {
        if (ch == '"') *out++ = '"';
        *out++ = ch;
    }
    *out++ = '"';
    return out;
}

void appendCsvRow(std::string& out, const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) appendCsvCell(out, cells[i], i == 0);
    out += '\n';
}

void writeCsvRow(std::ostream& out, const std::vector<std::string>& cells) {
    std::string text;
    appendCsvRow(text, cells);
    out << text;
}

// cell must not view a string in parts, since those are overwritten as it is read.
void splitRepeated(std::string_view cell, std::vector<std::string>& parts) {
    std::size_t n = 0;
    std::size_t from = 0;
    while (from <= cell.size()) {
        // With no semicolon left, find gives npos and min makes it the cell's end; from then
        // passes the size and the loop stops. "3:1; ;1:1" gives 3:1 and 1:1.
        const std::size_t semicolon = std::min(cell.find(';', from), cell.size());
        const std::string_view part = trimBlanks(cell.substr(from, semicolon - from));
        if (!part.empty()) {
            if (n == parts.size()) parts.emplace_back();
            parts[n++].assign(part);
        }
        from = semicolon + 1;
    }
    parts.resize(n);
}

std::vector<std::string> splitRepeated(std::string_view cell) {
    std::vector<std::string> parts;
    splitRepeated(cell, parts);
    return parts;
}

}  // namespace ampworks::cli
