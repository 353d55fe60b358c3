// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace ampworks::cli {

// Rows of comma-separated cells as spreadsheets write them: a byte order mark before the
// first row is skipped; a row ends at LF, CRLF or a bare CR; a cell in double quotes may
// hold commas, line breaks and doubled quotes. A cell, a row or a row's cell count beyond
// its limit ends the reading with an error rather than holding it all in memory.
struct CsvLimits {
    std::size_t cellBytes = 10000;
    std::size_t rowBytes = 100000;
    std::size_t rowCells = 1000;
};

class CsvReader {
public:
    explicit CsvReader(std::istream& in, CsvLimits limits = {}) : in_(in), limits_(limits) {}
    // The next row; false at the end of the input and on an error.
    bool next(std::vector<std::string>& row);
    // The same as views, good until the next call: a row of plain cells that the buffer holds
    // whole is not copied.
    bool next(std::vector<std::string_view>& row);

    enum class Error { none, unclosedQuote, cellTooLong, rowTooLong, tooManyCells, readFailed };
    Error error() const { return error_; }
    // What went wrong, in words ("a cell longer than 10000 bytes").
    std::string errorText() const;

private:
    int get();
    int peek();
    // The rest of a cell's run of ordinary bytes (in quotes: up to a quote) onto cell.
    void takeRun(std::string& cell, bool quoted);

    std::istream& in_;
    CsvLimits limits_;
    Error error_ = Error::none;
    char buffer_[65536];
    std::size_t at_ = 0, end_ = 0;
    bool started_ = false, ended_ = false;
    std::vector<std::string> owned_;  // a row read cell by cell, for the views
};

// One row as CSV, quoting the cells that need it, onto the end of out.
void appendCsvRow(std::string& out, const std::vector<std::string>& cells);
// One cell, after a comma unless it is the row's first.
void appendCsvCell(std::string& out, std::string_view cell, bool first);
// The same written at out, which has room for csvCellMax(cell) bytes; returns its end.
char* putCsvCell(char* out, std::string_view cell, bool first);
constexpr std::size_t csvCellMax(std::string_view cell) { return 3 + 2 * cell.size(); }
void writeCsvRow(std::ostream& out, const std::vector<std::string>& cells);

// The values of a repeated option in one cell, separated by semicolons ("3:1 1/2;1:1"),
// each trimmed of blanks; empty ones are dropped.
std::vector<std::string> splitRepeated(std::string_view cell);
// The same into parts, whose strings are reused.
void splitRepeated(std::string_view cell, std::vector<std::string>& parts);

}  // namespace ampworks::cli
