#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ampworks {

struct Ui;

// One row of a form's field table. Positions are window-relative: (1, 1) is the first
// cell inside the border, so row or column 0 lies on the border ring.
struct FormField {
    std::string label;
    int row = 1, col = 1;
    int width = 1;          // characters; the edit box is one cell wider
    char type = 'a';        // 'n' digits, 'd' digits and '.', 's' letters, 'a' space to 'z'
    std::string choices;    // "" or accepted values each followed by '\' ("C\A\")
    std::string text;       // in: initial box text; out: the box text of the field left
    float value = 0;        // out: the decimal reading of text
};

struct FormDesc {
    int top = 2, left = 2, bottom = 24, right = 79;  // interior, screen coordinates
    int number = 1;
    int style = 3;          // 0 blank ring, 3 single line, 4 double line
    std::string title;
    int tabStep = 0;        // 0: Tab and Shift+Tab do nothing
};

struct FormResult {
    int cancelled = 0;      // -1 after Esc
    int exitKey = 0;        // 59..68 after F1..F10; left alone by every other ending
    int changedField = 0;   // the field left when its text changed in this call, else 0
    int currentField = 1;   // where the cursor goes on the next call
    int fieldLeft = 1;      // where the cursor was when the ending key came
};

// What the program-wide data-entry form keeps between calls.
struct FormState {
    bool built = false;
    int current = 1;
    std::vector<std::string> boxes;  // what each edit box holds; the field table only learns
                                     // the box of the field left
};

// Builds the form on the first call (and the first after Esc), lets the user edit the current
// field and returns after a move to another field, a function key or Esc. The window stays
// open; the caller closes it with closeWindow.
void runForm(Ui& ui, const FormDesc& desc, std::vector<FormField>& fields, FormResult& result);

// Puts new text into field n (1-based) of the table and, when the form is built, into its box.
void setFormFieldText(Ui& ui, const FormDesc& desc, std::vector<FormField>& fields, int n, std::string_view text);

// True when text is acceptable for a choice list: no list, an empty text, or equal to one of
// the listed values ignoring case.
bool matchesChoiceList(std::string_view text, std::string_view choices);

}  // namespace ampworks
