// SPDX-License-Identifier: MIT
#include "ui/calculator_description.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "ui/format.h"

namespace ampworks {

// Builds empty cases from a calculator's description, lays its answers out as screen lines, reads
// sizes as numbers and checks typed text against the fields that take it. Labels and figures
// become PlacedText entries, which placedLines puts on a character grid and trims.
// mixedNumberValue supplies the numbers for both sizeFigure and numberItems. putText stores a text
// only after fieldRefusal has let it through, and fieldRefusal takes most of its wording from
// fieldAccepts.
int CalculatorDescription::selectionCount() const {
    int n = 0;
    for (const Input& i : inputs) n = std::max(n, i.selection);
    return n;
}

// One slot per selection number up to the highest, so that CalculatorCase::choice can index by
// number minus one: selections 1 and 3 alone still give three slots.
CalculatorCase CalculatorDescription::emptyCase() const {
    return {.forms = forms(), .chosen = std::vector<int>(std::size_t(selectionCount()), 0)};
}

std::vector<std::string> placedLines(const std::vector<PlacedText>& texts, int fromCol) {
    // The map keeps rows in screen order whatever order the texts come in. A row without text has
    // no entry, so gaps between rows leave no blank line.
    std::map<int, std::string> rows;
    for (const PlacedText& t : texts) {
        std::string& row = rows[t.row];
        // Columns count from 1: "AB" at column 5 starts at index 4 and the row grows to 6
        // characters. Where texts overlap, the later one wins.
        const size_t at = size_t(std::max(0, t.col - 1));
        if (row.size() < at + t.text.size()) row.resize(at + t.text.size(), ' ');
        row.replace(at, t.text.size(), t.text);
    }
    // npos is the largest size_t, so with fromCol 0 the first row that has text sets the margin
    // and later ones can only lower it.
    size_t margin = fromCol > 0 ? size_t(fromCol - 1) : std::string::npos;
    for (auto& [r, row] : rows) {
        // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
        // row is erased and then skipped below.
        row.erase(row.find_last_not_of(' ') + 1);
        if (!row.empty() && fromCol == 0) margin = std::min(margin, row.find_first_not_of(' '));
    }
    std::vector<std::string> lines;
    // The margin is held to the row's length because substr throws past the end; a row that ends
    // left of fromCol becomes an empty line.
    for (auto& [r, row] : rows)
        if (!row.empty()) lines.push_back(row.substr(std::min(margin, row.size())));
    return lines;
}

std::vector<PlacedText> placedFigures(std::span<const Figure> figures,
                                      const std::vector<std::optional<FigureValue>>& values) {
    std::vector<PlacedText> placed;
    // The values can be fewer than the figures, since Evaluation::set grows its vector only as far
    // as the highest figure set. A figure at row 0 is left out, as its text sits inside another's.
    for (size_t i = 0; i < figures.size() && i < values.size(); ++i)
        if (values[i] && figures[i].row != 0) placed.push_back({figures[i].row, figures[i].col, values[i]->text});
    return placed;
}

// The whole text has to fit one of the forms. "1-1/4" reads the lead 1, then start is 2, the slash
// is at 3 and the denominator ends the text: 1 + 1/4 = 1.25.
std::optional<float> mixedNumberValue(std::string_view t) {
    // Moves the index past any digits and tells whether there were some.
    auto digitsAt = [&](size_t& i) {
        const size_t from = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        return i > from;
    };
    auto whole = [&](size_t from, size_t to) {
        // digits alone (up to fifteen, exact in a double) as atof reads them; else atof itself
        if (to - from <= 15 && t.substr(from, to - from).find('.') == std::string_view::npos) {
            double v = 0;
            for (size_t k = from; k < to; ++k) v = v * 10 + (t[k] - '0');
            return float(v);
        }
        return float(std::atof(std::string(t.substr(from, to - from)).c_str()));
    };
    size_t i = 0;
    const bool lead = digitsAt(i);
    // An empty text also ends here, with no lead digits and so no value.
    if (i == t.size()) return lead ? std::optional(whole(0, i)) : std::nullopt;
    if (t[i] == '.') {
        size_t j = i + 1;
        const bool frac = digitsAt(j);
        // "5." and ".5" are both taken, but a lone point is not, nor is anything after the
        // decimals.
        if (j != t.size() || !(lead || frac)) return std::nullopt;
        return whole(0, j);
    }
    // a fraction, alone or after a whole number and a blank or hyphen
    size_t start = 0, j = i;
    // For "3/4" this is passed over: start stays 0 and j stands at the slash, so the digits
    // already read serve as the numerator.
    if (lead && (t[i] == ' ' || t[i] == '-')) {
        start = i + 1;
        j = start;
        if (!digitsAt(j)) return std::nullopt;
    } else if (!lead) {
        return std::nullopt;
    }
    if (j >= t.size() || t[j] != '/') return std::nullopt;
    const size_t numEnd = j;
    size_t k = j + 1;
    if (!digitsAt(k) || k != t.size()) return std::nullopt;
    const float denominator = whole(numEnd + 1, k);
    if (denominator == 0) return std::nullopt;
    const float fraction = whole(start, numEnd) / denominator;
    // A start of 0 means no whole number came first; after one it is at least 2.
    return start == 0 ? fraction : whole(0, i) + fraction;
}

FigureValue sizeFigure(std::string label, std::string text) {
    FigureValue v{.text = std::move(text), .label = std::move(label)};
    // A label such as "3/0" has a zero denominator and gives no value, so number stays monostate
    // and only the label tells the size.
    if (const auto inches = mixedNumberValue(v.label)) v.number = *inches;
    return v;
}

std::vector<std::string> labelledLines(std::span<const Figure> figures,
                                       const std::vector<std::optional<FigureValue>>& values) {
    std::vector<PlacedText> shown;
    for (size_t i = 0; i < figures.size() && i < values.size(); ++i) {
        if (!values[i]) continue;
        // The label goes in before the value, so where the two share cells the value's characters
        // stay.
        shown.push_back({figures[i].row, figures[i].labelCol, std::string(figures[i].label)});
        shown.push_back({figures[i].row, figures[i].col, values[i]->text});
    }
    return placedLines(shown);
}

Refusal refusedInput(std::string_view input, std::string what) {
    return {.status = CaseStatus::refused, .input = std::string(input), .what = std::move(what)};
}

Refusal shownMessage(std::string message) { return {.status = CaseStatus::shownMessage, .what = std::move(message)}; }

std::vector<SelectionItem> textItems(const std::vector<std::string>& texts) {
    std::vector<SelectionItem> items;
    for (const std::string& t : texts) items.push_back({.text = t});
    return items;
}

std::vector<SelectionItem> numberItems(const std::vector<std::string>& texts) {
    std::vector<SelectionItem> items;
    for (const std::string& t : texts) {
        items.push_back({.text = t});
        // A single number is a range whose ends are equal; a text that is no number keeps an empty
        // value.
        if (const auto v = mixedNumberValue(t)) items.back().value = SelectionItem::Range{*v, *v};
    }
    return items;
}

Evaluation refused(Refusal r) { return {.refusal = std::move(r)}; }

std::string fieldAccepts(const FormField& f) {
    if (!f.choices.empty()) {
        std::string list;
        for (const std::string& v : choiceValues(f.choices)) list += (list.empty() ? "" : ", ") + v;
        return "one of " + list;
    }
    const std::string w = std::to_string(f.width), nines(size_t(f.width), '9');
    switch (f.type) {
    case FieldType::digits: return "a whole number, 0 to " + nines;
    case FieldType::decimal:
        // A decimal field of width 4 gives "a number, 0 to 9999, 4 characters with the point".
        // With width 1 the part about the point is dropped, as a digit already fills the box.
        return "a number, 0 to " + nines + (f.width > 1 ? ", " + w + " characters with the point" : "");
    case FieldType::letters: return "up to " + w + " letters";
    case FieldType::any: break;
    }
    return "up to " + w + " characters";
}

std::optional<std::string> fieldRefusal(const FormField& f, std::string_view t) {
    // Most texts a batch gives are a number box's own digits, with a point where it takes one:
    // taken at a glance.
    if ((f.type == FieldType::digits || f.type == FieldType::decimal) && f.choices.empty() && !t.empty() &&
        int(t.size()) <= f.width) {
        int points = 0;
        bool plain = true;
        for (const char c : t) {
            if (c == '.' && f.type == FieldType::decimal)
                ++points;
            else if (c < '0' || c > '9')
                plain = false;
        }
        // Requiring more characters than points means at least one digit, so a lone "." falls
        // through to the full check.
        if (plain && points <= 1 && int(t.size()) > points) return std::nullopt;
    }
    // An empty text passes every test from here on and is taken, even by a field with choices or a
    // number field.
    bool takes = matchesChoiceList(t, f.choices);
    // The cast makes bytes above 127 arrive as 128 to 255 rather than negative; fieldTypeTakes
    // refuses them.
    for (char c : t) takes = takes && fieldTypeTakes(f.type, static_cast<unsigned char>(c));
    // The box takes its characters one by one; a number is one point at most and a digit.
    const bool numeric = f.type == FieldType::digits || f.type == FieldType::decimal;
    // The first and last point differ only when there are two or more, as in "1.2.3".
    if (takes && numeric && !t.empty() &&
        (t.find_first_of("0123456789") == std::string_view::npos || t.find('.') != t.rfind('.')))
        return " is not a number";
    if (takes && int(t.size()) <= f.width) return std::nullopt;
    // A listed value longer than its box (10 in a box of one) is refused for its length.
    if (!f.choices.empty() && takes)
        return " does not fit the field's " + std::to_string(f.width) + " character" + (f.width == 1 ? "" : "s");
    // A text too long for a field without choices ends here too: "1234" in a digits field of width
    // 3 is not "a whole number, 0 to 999".
    return " is not " + fieldAccepts(f);
}

std::optional<std::string> putText(FormField& f, std::string_view text) {
    // A refused text leaves the field as it was.
    if (auto why = fieldRefusal(f, text)) return why;
    if (f.text.size() == text.size())
        std::copy(text.begin(), text.end(), f.text.begin());  // as long as the last: copied over it
    else
        f.text.assign(text);
    return std::nullopt;
}

}  // namespace ampworks
