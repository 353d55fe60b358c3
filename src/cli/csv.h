#pragma once
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace ampworks::cli {

// Rows of comma-separated cells: a cell in double quotes may hold commas, line breaks and
// doubled quotes; line ends are LF or CRLF.
class CsvReader {
public:
    explicit CsvReader(std::istream& in) : in_(in) {}
    // The next row; false at the end of the input.
    bool next(std::vector<std::string>& row);
    // The input ended inside a quoted cell.
    bool broken() const { return broken_; }

private:
    std::istream& in_;
    bool broken_ = false;
};

void writeCsvRow(std::ostream& out, const std::vector<std::string>& cells);

// The values of a repeated option in one cell, separated by blanks or semicolons.
std::vector<std::string> splitRepeated(std::string_view cell);

}  // namespace ampworks::cli
