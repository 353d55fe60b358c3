// SPDX-License-Identifier: MIT
// The CSV reader against any bytes: it never crashes, stays within its limits, and every row
// it reads, written back and read again, gives the same cells.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/csv.h"

using namespace ampworks::cli;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CsvLimits limits{.cellBytes = 64, .rowBytes = 256, .rowCells = 16};
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    CsvReader reader(in, limits);
    std::vector<std::string> row, again;
    for (int rows = 0; reader.next(row); ++rows) {
        if (row.size() > limits.rowCells) __builtin_trap();
        std::size_t bytes = 0;
        for (const std::string& cell : row) {
            if (cell.size() > limits.cellBytes) __builtin_trap();
            bytes += cell.size();
        }
        if (bytes > limits.rowBytes) __builtin_trap();
        std::string text;
        appendCsvRow(text, row);
        std::istringstream back(text);
        CsvReader rereader(back, limits);
        if (!rereader.next(again) || again != row) __builtin_trap();
        if (rereader.next(again)) __builtin_trap();  // one row written is one row read
    }
    return 0;
}
