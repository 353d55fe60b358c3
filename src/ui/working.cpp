// SPDX-License-Identifier: MIT
#include "ui/working.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "console/cp437.h"
#include "ui/screen_text.h"

namespace ampworks {

// Builds the step-by-step account of a calculation and turns it into text. Each writer appends a
// step whose text is already the full line to show, with the value, unit, source or figure kept
// beside it where there is one, and returns the object so that calls chain; rounding may add
// nothing. The readers at the end walk the steps in the order written and differ in the form of
// the text they give. Numbers the writers format go through valueText, so a finite one reads back
// as the same float.
std::string valueText(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[64];
    // Fixed notation with as few decimals as read back the same float; past that the
    // shortest exponent form that does.
    if (std::fabs(value) < 1e15f)
        for (int decimals = 0; decimals <= 12; ++decimals) {
            // 0.00126 fails as 0, 0.0, 0.00, 0.001 and 0.0013, and is returned at five decimals.
            std::snprintf(buffer, sizeof buffer, "%.*f", decimals, double(value));
            if (std::strtof(buffer, nullptr) == value) return buffer;
        }
    // Reached from 1e15 up, and by values too small for 12 decimals, such as 1e-20, which reads
    // back as 0 in every fixed form. Nine significant digits tell any two floats apart, so a match
    // is found by then.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, double(value));
        if (std::strtof(buffer, nullptr) == value) return buffer;
    }
    return buffer;
}

std::string withUnit(float value, std::string_view unit) {
    std::string t = valueText(value);
    if (!unit.empty()) t += ' ' + std::string(unit);
    return t;
}

Working& Working::input(std::string_view what, float value, std::string_view unit) {
    steps.push_back({.kind = StepKind::input,
                     .text = std::string(what) + ": " + withUnit(value, unit),
                     .value = value,
                     .unit = std::string(unit)});
    return *this;
}

Working& Working::input(std::string_view what, std::string_view text) {
    steps.push_back({.kind = StepKind::input, .text = std::string(what) + ": " + std::string(text)});
    return *this;
}

Working& Working::table(std::string_view table, std::string_view entry, float value, std::string_view unit) {
    steps.push_back({.kind = StepKind::table,
                     .text = std::string(table) + ", " + std::string(entry) + ": " + withUnit(value, unit),
                     .value = value,
                     .unit = std::string(unit),
                     .source = std::string(table)});
    return *this;
}

Working& Working::formula(std::string_view text, float value, std::string_view unit) {
    steps.push_back({.kind = StepKind::formula,
                     .text = std::string(text) + " = " + withUnit(value, unit),
                     .value = value,
                     .unit = std::string(unit)});
    return *this;
}

// The value is kept in the step but not added to the text: the caller's wording has to give it if
// it is to be seen.
Working& Working::candidate(std::string_view text, std::optional<float> value, std::string_view unit,
                            std::string_view source) {
    steps.push_back({.kind = StepKind::candidate,
                     .text = std::string(text),
                     .value = value,
                     .unit = std::string(unit),
                     .source = std::string(source)});
    return *this;
}

Working& Working::rule(std::string_view text) {
    steps.push_back({.kind = StepKind::rule, .text = std::string(text)});
    return *this;
}

// Never negative, since figure turns the count into an unsigned length. A 20-character label at
// column 5 ends at column 24, so a figure at column 28 is 3 blanks away.
int blanksBetween(int labelCol, std::string_view label, int figureCol) {
    return std::max(0, figureCol - labelCol - int(label.size()));
}

Working& Working::figure(std::string_view name, std::string_view label, std::string_view shown, int blanks) {
    steps.push_back({.kind = StepKind::figure,
                     .text = label.empty() ? std::string(shown)
                                           : std::string(label) + std::string(size_t(blanks), ' ') + std::string(shown),
                     .figure = std::string(name),
                     .shown = std::string(shown)});
    return *this;
}

// The line is taken as it stands and shown is not added to it, so the caller passes a line that
// already holds the figure.
Working& Working::figureInLine(std::string_view name, std::string_view line, std::string_view shown) {
    steps.push_back({.kind = StepKind::figure,
                     .text = std::string(line),
                     .figure = std::string(name),
                     .shown = std::string(shown)});
    return *this;
}

// Moves the last place shown to the units and looks at the fraction left: 7.875 to 2 places
// becomes 787.5, on a half. 0.15 to 1 place is held as slightly more than 0.15, so it counts as
// just over a half.
Working& Working::rounding(float value, int decimals, std::string_view shown) {
    double scaled = std::fabs(double(value));
    for (int i = 0; i < decimals; ++i) scaled *= 10;
    const double fraction = scaled - std::floor(scaled);
    if (std::fabs(fraction - 0.5) >= 0.001) return *this;
    std::string printed(shown);
    // The figure may come padded with blanks, which have no place inside a sentence.
    printed.erase(0, printed.find_first_not_of(' '));
    printed.erase(printed.find_last_not_of(' ') + 1);
    const char* where = fraction == 0.5  ? " is on a half"
                        : fraction > 0.5 ? " is just over a half"
                                         : " is just under a half";
    return rule(valueText(value) + where + " at the last place shown: it prints as " + printed + ".");
}

Working& Working::note(std::string_view text) {
    steps.push_back({.kind = StepKind::note, .text = std::string(text)});
    return *this;
}

std::vector<std::string> Working::lines() const {
    std::vector<std::string> all;
    all.reserve(steps.size());
    for (const WorkingStep& s : steps) all.push_back(s.text);
    return all;
}

std::string Working::text() const {
    std::string all;
    for (const WorkingStep& s : steps) all += s.text + '\n';
    return all;
}

}  // namespace ampworks

namespace ampworks {

std::string Working::asciiText() const {
    std::string all;
    for (const WorkingStep& s : steps) {
        // Plain char may be signed; without the cast, codes from 128 up would turn negative before
        // the lookup.
        for (char c : s.text) all += cp437ToAscii(static_cast<unsigned char>(c));
        all += '\n';
    }
    return all;
}

std::string Working::utf8Text() const {
    std::string all;
    for (const WorkingStep& s : steps) all += cp437ToUtf8(s.text) + '\n';
    return all;
}

}  // namespace ampworks
