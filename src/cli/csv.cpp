#include "cli/csv.h"

#include <istream>
#include <ostream>

namespace ampworks::cli {

bool CsvReader::next(std::vector<std::string>& row) {
    row.clear();
    std::string cell;
    bool quoted = false, any = false, wasQuoted = false;
    for (int c = in_.get(); c != std::char_traits<char>::eof(); c = in_.get()) {
        any = true;
        if (quoted) {
            if (c != '"') {
                cell += char(c);
            } else if (in_.peek() == '"') {
                cell += '"';
                in_.get();
            } else {
                quoted = false;
            }
        } else if (c == '"' && cell.empty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == ',') {
            row.push_back(std::move(cell));
            cell.clear();
            wasQuoted = false;
        } else if (c == '\n') {
            if (!cell.empty() && cell.back() == '\r' && !wasQuoted) cell.pop_back();
            row.push_back(std::move(cell));
            return true;
        } else if (c == '\r' && wasQuoted) {
            // the CR of a CRLF after a closing quote
        } else {
            cell += char(c);
        }
    }
    if (quoted) broken_ = true;
    if (!any) return false;
    row.push_back(std::move(cell));
    return true;
}

void writeCsvRow(std::ostream& out, const std::vector<std::string>& cells) {
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i) out << ',';
        const std::string& c = cells[i];
        if (c.find_first_of(",\"\r\n") == std::string::npos && (c.empty() || (c.front() != ' ' && c.back() != ' '))) {
            out << c;
            continue;
        }
        out << '"';
        for (char ch : c) {
            if (ch == '"') out << '"';
            out << ch;
        }
        out << '"';
    }
    out << '\n';
}

std::vector<std::string> splitRepeated(std::string_view cell) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : cell) {
        if (c == ' ' || c == ';' || c == '\t') {
            if (!part.empty()) parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(std::move(part));
    return parts;
}

}  // namespace ampworks::cli
