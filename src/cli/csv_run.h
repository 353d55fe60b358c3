// SPDX-License-Identifier: MIT
#pragma once
#include <iosfwd>
#include <string>

#include "cli/case.h"
#include "cli/output.h"

namespace ampworks::cli {

// `--csv FILE` (- for `in`): one case per row, the header naming the options, each row
// written back with the figures and an error column, or as one JSON object per line. The
// options given on the command line stand for the columns the file lacks. Returns the exit
// status: 1 when a row had no answer or the file could not be read to its end.
int runCsv(const Command& command, const Given& given, const std::string& file, bool json, std::istream& in, Output& o);

}  // namespace ampworks::cli
