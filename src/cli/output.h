// SPDX-License-Identifier: MIT
#pragma once
#include <ostream>
#include <string>

namespace ampworks::cli {

// What goes to standard output and standard error, written in large pieces; a failed
// write of standard output is remembered and ends the run.
class Output {
public:
    // Standard error is written in pieces of its own, so it need not flush standard output
    // before each (the stream it is tied to); the tie comes back at the end.
    Output(std::ostream& out, std::ostream& err) : out_(out), err_(err), tied_(err.tie(nullptr)) {}
    ~Output() {
        flushErr();
        err_.tie(tied_);
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    std::string& text() { return text_; }
    void error(const std::string& line) {
        errors_ += line + "\n";
        if (errors_.size() > 16384) flushErr();
    }
    bool flush() {
        if (!text_.empty() && !failed_) {
            out_.write(text_.data(), std::streamsize(text_.size()));
            failed_ = !out_;
        }
        text_.clear();
        return !failed_;
    }
    bool flushIfFull() { return text_.size() < 65536 || flush(); }
    bool finish() {
        flush();
        if (!failed_) {
            out_.flush();
            failed_ = !out_;
        }
        flushErr();
        return !failed_;
    }
    bool failed() const { return failed_; }
    void flushErr() {
        if (errors_.empty()) return;
        err_ << errors_;
        err_.flush();
        errors_.clear();
    }

private:
    std::ostream& out_;
    std::ostream& err_;
    std::ostream* tied_;
    std::string text_, errors_;
    bool failed_ = false;
};

// Says on standard error that standard output could not be written; the status for it, 1.
int writeFailed(Output& o);
// A wrong word on the command line: the message (and a JSON object saying it, when JSON was
// asked for) and a hint; the status for it, 2. `name` is the calculator's, if known.
int usageError(Output& o, bool json, const std::string& what, const std::string& name = "");

}  // namespace ampworks::cli
