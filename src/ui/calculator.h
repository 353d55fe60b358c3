#pragma once
#include "ui/form.h"

namespace ampworks {

struct Ui;

// What a calculator screen supplies to the loop every calculator runs. The loop draws the
// screen once, then calls the form in step mode again and again: beforeForm just before each
// call, afterForm after each return that was not Esc. The exit key of a return is forgotten
// once afterForm has seen it. Esc ends the loop and closes every window.
class Calculator {
public:
    virtual ~Calculator() = default;

    virtual Form& form() = 0;
    virtual void drawScreen(Ui& ui) = 0;
    virtual void beforeForm(Ui&) {}
    // result.fieldLeft, result.changedField and result.exitKey tell what happened.
    virtual void afterForm(Ui& ui, const FormResult& result) = 0;
};

void runCalculator(Ui& ui, Calculator& calculator);

}  // namespace ampworks
