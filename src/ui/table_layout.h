// SPDX-License-Identifier: MIT
#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace ampworks {

struct Ui;

// Where a cell's text goes on its row: from a start column, right-aligned to an end
// column, or with its decimal point in a column (a whole number ends just left of it).
struct ColumnRule {
    enum class Kind { start, end, point };
    Kind kind = Kind::start;
    int col = 1;

    int startFor(std::string_view text) const;
};

constexpr ColumnRule startAt(int col) { return {ColumnRule::Kind::start, col}; }
constexpr ColumnRule endAt(int col) { return {ColumnRule::Kind::end, col}; }
constexpr ColumnRule pointAt(int col) { return {ColumnRule::Kind::point, col}; }

// Prints the text where its rule puts it, in the current colour.
void printCell(Ui& ui, int row, ColumnRule rule, std::string_view text);

// Prints one row of cells, one rule per column; empty cells print nothing.
template <std::size_t N>
void printCells(Ui& ui, int row, const std::array<ColumnRule, N>& rules, const std::array<std::string_view, N>& cells) {
    for (std::size_t i = 0; i < N; ++i)
        if (!cells[i].empty()) printCell(ui, row, rules[i], cells[i]);
}

// Rows of figures one after another from firstRow.
template <std::size_t N>
void printRows(Ui& ui, int firstRow, const std::array<ColumnRule, N>& rules,
               std::span<const std::array<std::string_view, N>> rows) {
    int row = firstRow;
    for (const auto& cells : rows) printCells(ui, row++, rules, cells);
}

// A screen row built as one line of text from a start column, cells placed by their
// rules and blanks between, for rows the screens write in one go.
class TextLine {
public:
    explicit TextLine(int fromCol) : from_(fromCol) {}
    TextLine& put(ColumnRule rule, std::string_view text);
    void print(Ui& ui, int row) const;
    const std::string& text() const { return text_; }

private:
    int from_;
    std::string text_;
};

// A text at its place on the screen (1-based row and column).
struct PlacedText {
    int row, col;
    std::string text;
};

// The same character n times, for rules of hyphens and underscores.
inline std::string repeated(char ch, int n) { return std::string(std::size_t(n), ch); }

// A divider joining the sides of the whole-screen frame: left tee, 78 double lines, right tee.
void printDividerRow(Ui& ui, int row);

}  // namespace ampworks
