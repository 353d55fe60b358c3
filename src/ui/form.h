// SPDX-License-Identifier: MIT
#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ui/windows.h"

namespace ampworks {

struct Ui;

// Which characters a field takes, by its one-letter code.
enum class FieldType : char {
    digits = 'n',   // 0-9
    decimal = 'd',  // 0-9 and '.'
    letters = 's',  // A-Z and a-z
    any = 'a',      // space to 'z'
};

// One row of a form's field table. Positions are window-relative: (1, 1) is the first
// cell inside the border, so row or column 0 lies on the border ring.
struct FormField {
    std::string label;
    int row = 1, col = 1;
    int width = 1;  // characters; the edit box is one cell wider
    FieldType type = FieldType::any;
    std::string choices;  // "" or accepted values each followed by '\' ("C\A\")
    std::string text;     // in: initial box text; out: the box text of the field left

    // The decimal reading of text.
    float value() const;
};

struct FormDesc {
    int top = 2, left = 2, bottom = 24, right = 79;  // interior, screen coordinates
    int number = 1;
    BorderStyle style = BorderStyle::single;  // never with a shadow
    std::string title;
    int tabStep = 0;  // 0: Tab and Shift+Tab do nothing
};

struct FormResult {
    bool cancelled = false;      // the call ended with Esc
    std::optional<int> exitKey;  // keys::f1 to keys::f10 after one of them; left alone by every other ending
    int changedField = 0;        // the field left when its text changed in this call, else 0
    int currentField = 1;        // where the cursor goes on the next call
    int fieldLeft = 1;           // where the cursor was when the ending key came
};

// A form as a calculator holds it: its window, its field table, what its edit boxes hold
// while it stands, and the result of the last call. Fields are numbered from 1; a calculator
// names them with an enum of its own whose values are those numbers.
class Form {
public:
    Form(FormDesc desc, std::vector<FormField> fields) : desc_(std::move(desc)), fields_(std::move(fields)) {}

    // One call of the form (step mode): builds it on the first call (and the first after
    // Esc), lets the user edit the current field and returns after a move to another field,
    // a function key or Esc. A click on another field's box is a move to it, once its own
    // choice list allows. The window stays open; the caller closes it with closeWindow.
    const FormResult& run(Ui& ui);

    FormField& field(int n) { return fields_[std::size_t(n - 1)]; }
    const FormField& field(int n) const { return fields_[std::size_t(n - 1)]; }
    template <typename E>
    requires std::is_enum_v<E> FormField& field(E n) { return field(int(n)); }
    template <typename E>
    requires std::is_enum_v<E>
    const FormField& field(E n) const { return field(int(n)); }

    // Every field's text is non-empty.
    bool allFilled() const;
    int filledCount() const;
    // Puts text into field n and, when the form is built, into its box.
    void setText(Ui& ui, int n, std::string_view text);
    template <typename E>
    requires std::is_enum_v<E>
    void setText(Ui& ui, E n, std::string_view text) { setText(ui, int(n), text); }

    const FormDesc& desc() const { return desc_; }
    std::vector<FormField>& fields() { return fields_; }
    const std::vector<FormField>& fields() const { return fields_; }
    FormResult& result() { return result_; }
    const FormResult& result() const { return result_; }
    bool cancelled() const { return result_.cancelled; }
    // Whether the window and its boxes stand, and the field the next call edits.
    bool built() const { return built_; }
    int currentField() const { return current_; }
    void setCurrentField(int n) { current_ = n; }

private:
    void build(Ui& ui, const FormDesc& clampedDesc);

    FormDesc desc_;
    std::vector<FormField> fields_;
    FormResult result_;
    bool built_ = false;
    int current_ = 1;
    int cursorAt_ = -1;               // where a click put the cursor in the current field's box, if it did
    std::vector<std::string> boxes_;  // what each edit box holds; the field table only learns
                                      // the box of the field left
};

// Whether a field of this type takes the character typed.
bool fieldTypeTakes(FieldType type, int code);
// The values of a choice list, in order.
std::vector<std::string> choiceValues(std::string_view choices);

// A choice list of the given values ("C\\A\\" from {"C", "A"}).
std::string choiceListOf(std::initializer_list<std::string_view> values);
template <typename Range>
std::string choiceListOf(const Range& values) {
    std::string list;
    for (const auto& v : values) {
        list += v;
        list += '\\';
    }
    return list;
}

// True when text is acceptable for a choice list: no list, an empty text, or equal to one of
// the listed values ignoring case.
bool matchesChoiceList(std::string_view text, std::string_view choices);

}  // namespace ampworks
