// SPDX-License-Identifier: MIT
#include "cli/options.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "cli/text.h"
#include "ui/format.h"
#include "ui/screen_text.h"

namespace ampworks::cli {

namespace {

// " [default 100]", " [required]". The words stay whole in the program: a literal copied in
// pieces of eight bytes reads to a spelling check as "defaulH".
constexpr const char presetNote[] = "default ", requiredNote[] = "required";
// The words carry their own trailing space when a value follows: "default " with "100" gives "
// [default 100]".
std::string note(const char* words, const std::string& value) {
    std::string text = " [";
    text.append(words).append(value);
    return text + "]";
}

// The words electricians write for the letters a box takes ("copper" for C).
std::optional<char> letterOfWord(std::string_view text) {
    constexpr std::pair<std::string_view, char> words[] = {
        {"copper", 'c'}, {"aluminum", 'a'}, {"aluminium", 'a'}, {"yes", 'y'}, {"no", 'n'},
    };
    // Lowered first, so "Copper" and "COPPER" both give c. Only whole words match; "cop" gives
    // nothing.
    std::string lower(text);
    for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    for (const auto& [word, letter] : words)
        if (word == lower) return letter;
    return std::nullopt;
}

// Makes one option per input, in the description's order. Each keeps a pointer to its Input, so
// the description's inputs must outlive the options.
std::vector<Option> optionsOf(const CalculatorDescription& d, const CalculatorCase& proto) {
    std::vector<Option> options;
    for (const Input& i : d.inputs) {
        Option o{.input = &i, .name = std::string(i.name), .help = std::string(i.help)};
        if (i.isField()) {
            const FormField& f = proto.forms[size_t(i.form)].field(i.field);
            o.help += ": " + fieldAccepts(f);
            // Whatever text the empty case starts with is the default. A required input that has
            // one is noted with its default and not as required.
            o.preset = f.text;
        } else if (i.isSelection()) {
            for (const SelectionItem& item : i.items()) {
                // The key is the normalised text, and takeSelection normalises what the user typed
                // in the same way before comparing the two.
                std::string text = singleSpaced(cp437ToUtf8(item.text));
                o.choices.push_back({.text = text, .key = normalised(text), .value = item.value});
            }
            o.help += ": " + joined(o.choiceTexts(), ", ") + "; or #1 to #" + std::to_string(o.choices.size()) +
                      " by position";
        }
        if (i.repeated) o.help += "; repeat --" + o.name + " for each";
        if (!o.preset.empty()) o.help += note(presetNote, o.preset);
        if (i.required && o.preset.empty()) o.help += note(requiredNote, "");
        options.push_back(std::move(o));
    }
    return options;
}

// The CSV column of each figure: its name with its unit ("drop_volts"), a size's its name.
std::string columnOf(const Figure& f) {
    // A column set in the description wins. Otherwise the unit is lowered, its spaces become
    // underscores and it is appended, unless the name already contains it: "drop" in "Volts" gives
    // "drop_volts", while "drop_volts" stays as it is.
    if (!f.column.empty()) return std::string(f.column);
    std::string unit;
    for (char c : f.unit) unit += c == ' ' ? '_' : char(std::tolower(static_cast<unsigned char>(c)));
    const std::string name(f.name);
    if (unit.empty() || name.find(unit) != std::string::npos) return name;
    return name + "_" + unit;
}

}  // namespace

std::vector<std::string> Option::choiceTexts() const {
    std::vector<std::string> texts;
    for (const Choice& c : choices) texts.push_back(c.text);
    return texts;
}

// Members are initialised in the order the class declares them, so d must be declared before
// proto, and both before options, which is built from the two.
Command::Command(const MenuCalculator& calculator)
    : d(calculator.description), summary(summaryOf(calculator)), proto(d.emptyCase()), options(optionsOf(d, proto)) {
    for (const Figure& f : d.figures) columns.push_back(columnOf(f));
    for (std::size_t form = 0; form < proto.forms.size(); ++form)
        for (std::size_t i = 0; i < proto.forms[form].fields().size(); ++i) {
            // Inputs count fields from 1 and the form's list from 0, so an input with field 3
            // exposes index 2. The pairs kept in unexposed use the index from 0.
            const bool exposed = std::any_of(d.inputs.begin(), d.inputs.end(), [&](const Input& in) {
                return in.isField() && std::size_t(in.form) == form && std::size_t(in.field - 1) == i;
            });
            if (!exposed) unexposed.emplace_back(int(form), int(i));
        }
}

std::optional<std::size_t> Command::optionIndex(std::string_view name) const {
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i].name == name) return i;
    return std::nullopt;
}

// Returns nothing when the text was accepted, else the reason. The text is tried as typed, then
// without a leading zero (".85" for "0.85"), then as a word whose letter is among the box's
// choices.
std::optional<std::string> takeField(const Option& o, CalculatorCase& c, const std::string& t) {
    FormField& f = c.form(o.input->form).field(o.input->field);
    // An empty text is accepted and clears the box, its default included.
    if (t.empty()) {
        f.text.clear();
        return std::nullopt;
    }
    auto why = putText(f, t);
    if (!why) return std::nullopt;
    // The same figure without its leading zero, where the box is one character short of it.
    if (t.size() > 2 && t.compare(0, 2, "0.") == 0 && !putText(f, std::string_view(t).substr(1))) return std::nullopt;
    // A box of letters takes the whole word its letter stands for.
    if (const auto letter = letterOfWord(t))
        for (const std::string& v : choiceValues(f.choices))
            if (v.size() == 1 && std::tolower(static_cast<unsigned char>(v[0])) == *letter && !putText(f, v))
                return std::nullopt;
    // The reason is that of the first try, so it speaks of the text as the user typed it.
    return printable(t) + *why;
}

// Tries a position, the exact text, a numeric value and the beginning of an item, in that order.
// The result holds either an item counted from 1 or the reason for refusing.
Selected takeSelection(const Option& o, const std::string& t) {
    const int n = int(o.choices.size());
    auto all = [&] { return "one of " + joined(o.choiceTexts(), ", ") + " (or #1 to #" + std::to_string(n) + ")"; };
    if (!t.empty() && t[0] == '#') {
        const std::string digits = t.substr(1);
        // At most six digits reach atoi, so the number cannot overflow. An empty, longer or
        // non-digit text becomes 0, which the range check refuses: "#12x" fails, "#007" is item 7.
        const int k = digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos
                          ? 0
                          : std::atoi(digits.c_str());
        if (k >= 1 && k <= n) return {.item = k};
        return {.why = printable(t) + " is no position: #1 to #" + std::to_string(n)};
    }
    // An exact match comes before the search by beginning, so an item whose text also begins a
    // longer one can still be chosen.
    const std::string want = normalised(t);
    for (int i = 0; i < n; ++i)
        if (o.choices[size_t(i)].key == want) return {.item = i + 1};
    const bool valued =
        std::any_of(o.choices.begin(), o.choices.end(), [](const Choice& c) { return c.value.has_value(); });
    // Tried only when some item has a value. The number must lie within the range of exactly one
    // item, ends included; with none or several it is refused and no search by beginning follows.
    if (const auto number = valued ? mixedNumberValue(want) : std::nullopt) {
        std::vector<int> within;
        for (int i = 0; i < n; ++i)
            if (const auto& v = o.choices[size_t(i)].value; v && *number >= v->low && *number <= v->high)
                within.push_back(i + 1);
        if (within.size() == 1) return {.item = within.front()};
        return {.why = printable(t) + " is not " + all()};
    }
    // The items it begins up to a word's end ("THW" is "THW Copper", not "THWN Copper"),
    // else the items it begins at all.
    std::vector<int> words, begun;
    // An empty text would begin every item, so it skips the loop and ends up refused.
    for (int i = 0; i < n && !want.empty(); ++i) {
        const std::string& item = o.choices[size_t(i)].key;
        // Items no longer than the text are passed over, which also keeps the read of the
        // character after the match in range.
        if (item.size() <= want.size() || item.compare(0, want.size(), want) != 0) continue;
        begun.push_back(i + 1);
        if (!std::isalnum(static_cast<unsigned char>(item[want.size()]))) words.push_back(i + 1);
    }
    // Several candidates are never settled by order: "THW" with both "THW Copper" and "THW
    // Aluminum" on the list is refused, and the message names the two.
    const std::vector<int>& candidates = words.empty() ? begun : words;
    if (candidates.size() == 1) return {.item = candidates.front()};
    if (candidates.empty()) return {.why = printable(t) + " is not " + all()};
    std::vector<std::string> could;
    for (int k : candidates) could.push_back(o.choices[size_t(k - 1)].text);
    return {.why = printable(t) + " could be " + joined(could, " or ")};
}

}  // namespace ampworks::cli
