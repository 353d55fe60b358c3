// SPDX-License-Identifier: MIT
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "ui/form.h"
#include "ui/table_layout.h"
#include "ui/working.h"

namespace ampworks {

// A calculator as every front end shows it: what it takes, what it answers and where its
// screen prints each answer. The screen, the command line, its JSON and CSV and the manual
// page are all drawn from this one description.

// An item of a selection as its list shows it, and the numbers it stands for where it stands
// for some ("1/2" is 0.5, "26-30°C" 26 to 30), by which a front end may take it too.
struct SelectionItem {
    struct Range {
        float low, high;
    };
    std::string text;
    std::optional<Range> value;
};
// Items that stand for no number.
std::vector<SelectionItem> textItems(const std::vector<std::string>& texts);
// Items each standing for the number its text is ("1 1/2", "230").
std::vector<SelectionItem> numberItems(const std::vector<std::string>& texts);

// One input: a field of one of the calculator's forms, a selection from one of its pick
// lists, or a value given again and again that the calculator reads itself.
struct Input {
    std::string_view name;                            // the option --name, the CSV column and the JSON key
    std::string_view help;                            // what it is, in a few words
    std::string_view unit;                            // "" for none
    int form = 0;                                     // the form holding its field: 0 the screen's, 1 a second one
    int field = 0;                                    // that form's field number (0: not a field)
    int selection = 0;                                // the selection it makes, numbered by the calculator (0: none)
    std::vector<SelectionItem> (*items)() = nullptr;  // the selection's items as its list shows them
    bool repeated = false;
    bool required = true;
    // The default is the field's initial text on the screen.

    bool isField() const { return field != 0; }
    bool isSelection() const { return selection != 0; }
};

// One answer, where the screen prints it (row 0: inside another figure's text) and the label
// the screen prints before it on its row, where it has one of its own.
struct Figure {
    std::string_view name;    // the JSON key
    std::string_view unit;    // "" for none
    std::string_view column;  // the CSV column when not the name with its unit
    std::string_view label;   // "" for none
    int labelCol = 0;
    int row = 0, col = 0;
    int width = 0;  // the cells from col that the screen clears before printing it (0: none)

    constexpr int lastCol() const { return col + width - 1; }
};

// A calculator's figures in the order of the enum E that names them (its values 0, 1, ...),
// so that each is looked up and set by its name.
template <typename E, std::size_t N>
requires std::is_enum_v<E>
struct FigureTable {
    Figure figures[N];

    constexpr const Figure& operator[](E name) const { return figures[std::size_t(name)]; }
    constexpr const Figure* begin() const { return figures; }
    constexpr const Figure* end() const { return figures + N; }
    constexpr operator std::span<const Figure>() const { return figures; }
    // Every name, in the table's order.
    static constexpr std::array<E, N> names() {
        std::array<E, N> all{};
        for (std::size_t i = 0; i < N; ++i) all[i] = E(i);
        return all;
    }
};

// An answer as a number (none for a text such as a wire size) and the screen's text for it;
// a size also has its label ("1 1/2", "3/0").
struct FigureValue {
    std::variant<std::monostate, float, double> number;
    std::string text;
    std::string label;
};
// A size's figure: its label, and the label's value where it reads as a number of inches.
FigureValue sizeFigure(std::string label, std::string text);
// The value of "2", "1 1/2", "3/4", "1-1/4" or ".5"; none for anything else.
std::optional<float> mixedNumberValue(std::string_view text);

// How a case ends; the values are the command line's exit status for it.
enum class CaseStatus {
    answered = 0,
    shownMessage = 1,  // the screen shows a message instead of its figures
    refused = 2,       // a value the screen would not take
};

// Why a case has no answer: a value refused (named by its input where one is to blame), or
// the message the screen shows instead of its figures.
struct Refusal {
    CaseStatus status = CaseStatus::refused;
    std::string input;  // the input's name, or "" for the case as a whole
    std::string what;
};

// The inputs of one case as a front end gathered them.
struct CalculatorCase {
    std::vector<Form> forms;            // the description's forms, each field holding its text
    std::vector<int> chosen;            // by selection number - 1: the item (1-based), 0 none
    std::vector<std::string> repeated;  // every text of the repeated input, in order
    bool wantLines = true;              // false: the front end shows the figures alone
    bool wantTexts = true;              // false: it shows their numbers and labels alone
    bool wantWorking = false;           // true: it shows how the figures were found

    Form& form(int which = 0) { return forms[std::size_t(which)]; }
    int choice(int selection) const { return chosen[std::size_t(selection - 1)]; }
    template <typename E>
    requires std::is_enum_v<E>
    int choice(E selection) const { return choice(int(selection)); }
};

// What a case answers: the result texts as lines the way the screen shows them, and each
// figure of the description, none where the screen shows nothing for it.
struct Evaluation {
    std::optional<Refusal> refusal;
    std::vector<std::string> lines;
    std::vector<std::optional<FigureValue>> figures;  // in the description's order
    Working working;                                  // the steps that made the figures, when the case wants them

    // Sets the figure of that name.
    template <typename E>
    requires std::is_enum_v<E>
    void set(E name, std::optional<FigureValue> value) {
        const std::size_t at = std::size_t(name);
        if (figures.size() <= at) figures.resize(at + 1);
        figures[at] = std::move(value);
    }
};

struct CalculatorDescription {
    std::string_view name;     // `ampworks calc NAME`
    std::string_view summary;  // one line; the menu item carrying it gives the path to its screen
    std::string_view manual;   // what the manual says of its screen
    std::vector<Form> (*forms)();
    std::span<const Input> inputs;
    std::span<const Figure> figures;
    Evaluation (*evaluate)(CalculatorCase&);

    int selectionCount() const;
    // A case with the forms empty but for their defaults and nothing chosen.
    CalculatorCase emptyCase() const;
};

// The lines of texts at their screen places, each cut after its last character and all
// moved left together so that the leftmost starts the line (or column fromCol does).
std::vector<std::string> placedLines(const std::vector<PlacedText>& texts, int fromCol = 0);
// The figures shown, at their places (those with a place of their own).
std::vector<PlacedText> placedFigures(std::span<const Figure> figures,
                                      const std::vector<std::optional<FigureValue>>& values);
// The lines of a screen that prints each figure after its label on the figure's row.
std::vector<std::string> labelledLines(std::span<const Figure> figures,
                                       const std::vector<std::optional<FigureValue>>& values);
// The answer of such a screen: every figure as valueOf gives it for its name, and the lines
// where the case wants them.
template <typename E, std::size_t N, typename ValueOf>
Evaluation labelledFigures(const CalculatorCase& c, const FigureTable<E, N>& table, ValueOf valueOf) {
    Evaluation e;
    e.figures.resize(N);
    for (const E name : table.names()) e.figures[std::size_t(name)] = valueOf(name);
    if (c.wantLines) e.lines = labelledLines(table, e.figures);
    return e;
}
// Refusals.
Refusal refusedInput(std::string_view input, std::string what);
Refusal shownMessage(std::string message);
Evaluation refused(Refusal r);

// What a field of this form says of a text: nothing when it takes it, else why not
// (" is not a whole number of up to 3 digits", " does not fit the field's 1 character").
std::optional<std::string> fieldRefusal(const FormField& f, std::string_view text);
// What the field takes, in words ("a whole number of up to 3 digits", "one of C A").
std::string fieldAccepts(const FormField& f);
// Puts the text into the field when it takes it (its value the text's reading); else why not.
std::optional<std::string> putText(FormField& f, std::string_view text);

}  // namespace ampworks
