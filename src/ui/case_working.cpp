// SPDX-License-Identifier: MIT
#include "ui/case_working.h"

#include "ui/format.h"

namespace ampworks {

// Produces the steps that explain a case's figures, or says why there are none. caseWorking looks
// first for required inputs still empty, and only when it finds none evaluates its own copy of the
// case, asking for steps and not lines. formWorking wraps a single form as such a case.
Working caseWorking(const CalculatorDescription& description, CalculatorCase c) {
    Working missing;
    for (const Input& i : description.inputs) {
        // a repeated input stands for fields the screen's form holds itself
        if (!i.required || i.repeated) continue;
        const bool empty =
            i.isField() ? c.form(i.form).field(i.field).text.empty() : i.isSelection() && c.choice(i.selection) == 0;
        if (empty) missing.rule("Not given yet: " + std::string(i.help));
    }
    if (!missing.empty()) {
        // Put in front only now, because missing.empty() has to tell whether an input is lacking.
        missing.steps.insert(missing.steps.begin(), {.kind = StepKind::note, .text = "No figures yet."});
        return missing;
    }
    c.wantWorking = true;
    c.wantLines = false;
    Evaluation e = description.evaluate(c);
    if (e.refusal) {
        e.working.rule("No figures from these inputs: " + e.refusal->what + ".");
        e.working.note("Any figures still on the screen stand from an earlier pass.");
    }
    return std::move(e.working);
}

Working formWorking(const CalculatorDescription& description, const Form& form) {
    CalculatorCase c = description.emptyCase();
    // Only the forms are replaced; the selections keep their zeros, so a required one is reported
    // as not given.
    c.forms = {form};
    return caseWorking(description, std::move(c));
}

void noteFigureRounding(Working& working, const FigureValue& figure) {
    // Figures holding a double or no number get no rounding step.
    const float* value = std::get_if<float>(&figure.number);
    if (!value) return;
    const std::string_view text = trimBlanks(figure.text);
    if (text.empty() || text.find_first_not_of("$-.0123456789") != std::string_view::npos) return;
    const size_t point = text.find('.');
    // "$237.35" is 7 characters with its point at index 4, so 7 - 4 - 1 = 2 places. Trimming first
    // keeps trailing blanks out of the count.
    working.rounding(*value, point == std::string_view::npos ? 0 : int(text.size() - point - 1), figure.text);
}

void figureAfterLabel(Working& working, const Figure& figure, std::string_view shown) {
    if (figure.label.empty()) {
        working.figure(figure.name, "", shown);
        return;
    }
    working.figure(figure.name, figure.label, shown, blanksBetween(figure.labelCol, figure.label, figure.col));
}

}  // namespace ampworks
