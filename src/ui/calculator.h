// SPDX-License-Identifier: MIT
#pragma once
#include <span>
#include <utility>

#include "ui/calculator_description.h"
#include "ui/form.h"
#include "ui/working.h"

namespace ampworks {

struct Ui;

// What a calculator screen supplies to the loop every calculator runs. The loop draws the
// screen once, then calls the form in step mode again and again: beforeForm just before each
// call, afterForm after each return that was not Esc. The exit key of a return is forgotten
// once afterForm has seen it. Esc ends the loop and closes every window. After F1 the working
// shows over the screen, once beforeForm has brought it up to date.
class Calculator {
public:
    explicit Calculator(Form form) : form_(std::move(form)) {}
    virtual ~Calculator() = default;

    Form& form() { return form_; }
    virtual void drawScreen(Ui& ui) = 0;
    virtual void beforeForm(Ui&) {}
    // result.fieldLeft, result.changedField and result.exitKey tell what happened.
    virtual void afterForm(Ui& ui, const FormResult& result) = 0;
    // How the figures on the screen were found, shown over it after F1; nothing shows while
    // it is empty.
    virtual Working working() { return {}; }

protected:
    Form form_;
};

void runCalculator(Ui& ui, Calculator& calculator);

// Each figure's label, where it has one, in the current colour.
void printFigureLabels(Ui& ui, std::span<const Figure> figures);
// Blanks each figure's place.
void clearFigures(Ui& ui, std::span<const Figure> figures);
// A calculator screen made afresh for one run.
template <typename CalculatorScreen>
void runCalculator(Ui& ui) {
    CalculatorScreen screen;
    runCalculator(ui, screen);
}

}  // namespace ampworks
