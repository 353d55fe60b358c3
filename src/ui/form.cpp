// SPDX-License-Identifier: MIT
#include "ui/form.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "console/key.h"
#include "ui/format.h"
#include "ui/ui.h"
#include "ui/windows.h"

namespace ampworks {

namespace {

// Shows a form's labelled edit boxes in a window and lets the user edit one field per call of
// Form::run. run hands the current field to editField, which loops over keys and clicks until one
// ends the edit; run then checks the text against the field's choices, stores it and picks the
// next field. Editing works on the copies in boxes_, which build fills, and a field takes its copy
// when it is left, so comparing the two tells whether it changed. Esc empties the fields and drops
// the boxes, so the next run builds the window again.
constexpr std::uint8_t boxAttr = makeAttr(colour::black, colour::grey);

// Holds the window to rows 2 to 24 and columns 2 to 79. run and setText both place boxes from the
// clamped description, so a redrawn text lands in the box already on the screen.
FormDesc clamped(const FormDesc& d) {
    FormDesc c = d;
    c.top = std::max(c.top, 2);
    c.left = std::max(c.left, 2);
    c.bottom = std::min(c.bottom, 24);
    c.right = std::min(c.right, 79);
    return c;
}

struct BoxPlace {
    int row, col, cells;
};

// Field rows count from 1 inside the window, so row 1 with top 5 is screen row 5. With left 10,
// column 1 and a label of 4 characters the box starts at column 15. It has one cell more than the
// width, where the cursor stands after a full text.
BoxPlace boxPlace(const FormDesc& d, const FormField& f) {
    return {d.top + f.row - 1, d.left + f.col + int(f.label.size()), std::max(0, f.width) + 1};
}

void drawBoxText(Ui& ui, const BoxPlace& p, std::string_view text) {
    // Every cell is written, with blanks after the text, so that characters just deleted vanish
    // from the screen.
    for (int i = 0; i < p.cells; ++i)
        ui.screen.put(p.row, p.col + i, i < int(text.size()) ? text[size_t(i)] : ' ', boxAttr);
}

}  // namespace

bool fieldTypeTakes(FieldType type, int code) {
    // The range stops at 'z', so braces, the bar, the tilde and all bytes above them are refused
    // even by a field of type any.
    if (code < 32 || code > 122) return false;
    const bool digit = code >= '0' && code <= '9';
    switch (type) {
    case FieldType::digits: return digit;
    case FieldType::decimal: return digit || code == '.';
    case FieldType::letters: return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
    case FieldType::any: break;
    }
    return true;
}

// Each value is ended by a backslash, not merely separated by one: "C\A\" gives C and A, while
// "C\A" gives C alone.
std::vector<std::string> choiceValues(std::string_view choices) {
    std::vector<std::string> values;
    size_t start = 0;
    for (size_t bs = choices.find('\\'); bs != std::string_view::npos; bs = choices.find('\\', start)) {
        values.emplace_back(choices.substr(start, bs - start));
        start = bs + 1;
    }
    return values;
}

namespace {

enum class Ending { enter, down, up, tab, shiftTab, function, esc, click };

struct EditEnd {
    Ending how;
    int code;     // the key; for a click, the field clicked
    int at = -1;  // for a click, the cell of its box
};

// The field whose edit box holds the cell, or 0.
int boxAt(const std::vector<BoxPlace>& places, const Pointer& p) {
    for (size_t i = 0; i < places.size(); ++i)
        if (p.row == places[i].row && p.col >= places[i].col && p.col < places[i].col + places[i].cells)
            return int(i) + 1;
    return 0;
}

// The field editor: runs until an ending key, or a click on another field's box. Tab and
// Shift+Tab end it only when the form has a Tab step, so that with step 0 they leave the
// cursor and mode exactly as they were. A click in its own box puts the cursor there.
EditEnd editField(Ui& ui, const std::vector<BoxPlace>& places, int self, int startAt, std::string& text, int width,
                  FieldType type, bool tabs) {
    Screen& s = ui.screen;
    const BoxPlace& place = places[size_t(self - 1)];
    bool insert = true;
    // A negative startAt puts the cursor after the last character; a click beyond the text is
    // pulled back to there. From here on pos stays between 0 and the text's length, which the
    // inserts and erases below rely on.
    int pos = startAt >= 0 ? std::min(startAt, int(text.size())) : int(text.size());
    for (;;) {
        // Box, cursor shape and position are redrawn before each key, so the branches below need
        // only change text, pos or insert.
        drawBoxText(ui, place, text);
        s.setCursorShape(insert ? CursorShape::underline : CursorShape::block);
        s.locate(place.row, place.col + pos);
        s.showCursor(true);
        const Key k = ui.readKey();
        const int len = int(text.size());
        if (k.isClick()) {
            const int n = boxAt(places, k.point);
            // A click outside every box gives n = 0; max keeps the index valid then, and the
            // result goes unused.
            const int at = k.point.col - places[size_t(std::max(n, 1) - 1)].col;
            if (n == self) {
                pos = std::min(at, len);
            } else if (n != 0) {
                s.showCursor(false);
                return {Ending::click, n, at};
            }
            continue;
        }
        if (!k.extended) {
            switch (k.code) {
            case keys::enter: s.showCursor(false); return {Ending::enter, k.code};
            case keys::esc: s.showCursor(false); return {Ending::esc, k.code};
            case keys::tab:
                if (tabs) {
                    s.showCursor(false);
                    return {Ending::tab, k.code};
                }
                continue;
            case keys::backspace:
                if (pos > 0) text.erase(size_t(--pos), 1);
                continue;
            default: break;
            }
            // Control codes without a case above are below 32 and are dropped here too.
            if (!fieldTypeTakes(type, k.code)) continue;
            const char ch = char(k.code);
            if (insert) {
                // The length is tested before each character is added, so typing cannot take the
                // text past the field's width.
                if (len < width)
                    text.insert(size_t(pos++), 1, ch);
                else
                    ui.beep();
            } else if (pos >= len) {
                if (len < width) {
                    text.push_back(ch);
                    ++pos;
                }
            } else {
                // Overwriting leaves the length as it is, so it works in a full box too.
                text[size_t(pos++)] = ch;
            }
            continue;
        }
        switch (k.code) {
        case keys::up: s.showCursor(false); return {Ending::up, k.code};
        case keys::down: s.showCursor(false); return {Ending::down, k.code};
        case keys::shiftTab:
            if (tabs) {
                s.showCursor(false);
                return {Ending::shiftTab, k.code};
            }
            break;
        case keys::left:
            if (pos > 0) --pos;
            break;
        case keys::right:
            if (pos < len) ++pos;
            break;
        case keys::home: pos = 0; break;
        case keys::end: pos = len; break;
        case keys::del:
            if (pos < len) text.erase(size_t(pos), 1);
            break;
        // pos is at most the text's length, where erase removes nothing instead of throwing.
        case keys::ctrlEnd: text.erase(size_t(pos)); break;
        case keys::ins: insert = !insert; break;
        default:
            if (k.code >= keys::f1 && k.code <= keys::f10) {
                s.showCursor(false);
                return {Ending::function, k.code};
            }
            break;  // page keys and the rest do nothing
        }
    }
}

}  // namespace

std::string choiceListOf(std::initializer_list<std::string_view> values) {
    // Naming the template argument picks the template; a plain call would come back to this
    // overload without end.
    return choiceListOf<std::initializer_list<std::string_view>>(values);
}

bool matchesChoiceList(std::string_view text, std::string_view choices) {
    // An empty text matches any list, so a field with choices can be left blank.
    if (choices.empty() || text.empty()) return true;
    // Value by value, those of the text's length compared letter by letter without their
    // case; whatever follows the last backslash is not a value.
    auto fold = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    const size_t n = text.size();
    for (size_t from = 0, end = 0; end < choices.size(); ++end) {
        if (choices[end] != '\\') continue;
        // The lengths must agree before the letters are compared, or "1" would match the start of
        // "10". In "1\10\" the text "10" skips the first value, then matches the one from index 2
        // to 4.
        if (end - from == n) {
            size_t i = 0;
            while (i < n && fold(choices[from + i]) == fold(text[i])) ++i;
            if (i == n) return true;
        }
        from = end + 1;
    }
    return false;
}

float FormField::value() const { return readNumber(text); }

void Form::build(Ui& ui, const FormDesc& d) {
    openWindow(ui, {.number = d.number,
                    .top = d.top,
                    .left = d.left,
                    .bottom = d.bottom,
                    .right = d.right,
                    .textFore = colour::grey,
                    .textBack = colour::black,
                    .borderFore = colour::grey,
                    .borderBack = colour::black,
                    .highlight = colour::grey,
                    .style = d.style,
                    .modal = true,
                    .title = d.title});

    // A newly built form starts at its first field; -1 puts the cursor at the end of the text.
    current_ = 1;
    cursorAt_ = -1;
    for (const FormField& f : fields_) {
        if (f.label.empty()) continue;
        windowLocate(ui, f.row, f.col);
        windowPrint(ui, f.label);
    }
    // There must be one box per field in the same order, because run and setText index both
    // vectors with the same number.
    boxes_.clear();
    for (const FormField& f : fields_) {
        std::string text = f.text.substr(0, size_t(std::max(0, f.width)));
        drawBoxText(ui, boxPlace(d, f), text);
        boxes_.push_back(std::move(text));
    }
    built_ = true;
}

const FormResult& Form::run(Ui& ui) {
    const FormDesc desc = clamped(desc_);
    const int count = int(fields_.size());
    // Without fields no window is opened and the result stays as it was.
    if (count == 0) {
        ui.textColour();
        return result_;
    }
    if (!built_) build(ui, desc);
    if (current_ < 1 || current_ > count) current_ = 1;

    const int left = current_;
    FormField& f = fields_[size_t(left - 1)];
    std::string& box = boxes_[size_t(left - 1)];
    std::vector<BoxPlace> places;
    for (const FormField& g : fields_) places.push_back(boxPlace(desc, g));
    int next = left;
    // The clicked cell serves for one visit only; taking it out here means later visits start at
    // the end of the text again.
    int startAt = std::exchange(cursorAt_, -1);
    for (;;) {
        // startAt is used up by the first pass, so after a refused choice the cursor goes to the
        // end of the text.
        const EditEnd end = editField(ui, places, left, std::exchange(startAt, -1), box, std::max(0, f.width), f.type,
                                      desc.tabStep != 0);
        // Esc is handled before the choice check, so the form can be abandoned even while the box
        // holds a value that is not listed. Clearing boxes_ destroys the string box refers to, so
        // this branch has to return without using it again.
        if (end.how == Ending::esc) {
            for (FormField& g : fields_) g.text.clear();
            built_ = false;
            boxes_.clear();
            current_ = 1;
            result_.cancelled = true;
            result_.changedField = 0;
            result_.fieldLeft = left;
            result_.currentField = left;
            ui.textColour();
            return result_;
        }
        // A value not in the list keeps the user in the field, whichever key or click tried to
        // leave it.
        if (!matchesChoiceList(box, f.choices)) {
            ui.beep();
            continue;
        }
        switch (end.how) {
        case Ending::enter:
        // Enter and Down wrap from the last field to the first, and Up wraps the other way.
        case Ending::down: next = left == count ? 1 : left + 1; break;
        case Ending::up: next = left == 1 ? count : left - 1; break;
        case Ending::tab:
            // Tab does not wrap: with 5 fields and a step of 2, Tab on field 4 would reach 6, so
            // next stays 4. The edit still ends and is stored.
            if (left + desc.tabStep <= count) next = left + desc.tabStep;
            break;
        case Ending::shiftTab:
            if (left - desc.tabStep >= 1) next = left - desc.tabStep;
            break;
        // next stays at this field, so the run after a function key resumes here.
        case Ending::function: result_.exitKey = end.code; break;
        case Ending::click:
            next = end.code;
            cursorAt_ = end.at;
            break;
        case Ending::esc: break;
        }
        break;
    }

    result_.cancelled = false;
    // This has to come before the box is stored, or the two would be equal every time.
    result_.changedField = box != f.text ? left : 0;
    f.text = box;
    current_ = next;
    result_.fieldLeft = left;
    result_.currentField = next;
    ui.textColour();
    return result_;
}

void Form::setText(Ui& ui, int n, std::string_view text) {
    if (n < 1 || n > int(fields_.size())) return;
    FormField& f = fields_[size_t(n - 1)];
    f.text = std::string(text.substr(0, size_t(std::max(0, f.width))));
    // Before the form is built, setting the field is enough, as build copies its text into the
    // box.
    if (!built_) return;
    // The box has to follow the field, or the next run would edit the old text and store it over
    // the new one.
    boxes_[size_t(n - 1)] = f.text;
    drawBoxText(ui, boxPlace(clamped(desc_), f), f.text);
}

int Form::filledCount() const {
    int n = 0;
    for (const FormField& f : fields_) n += f.text.empty() ? 0 : 1;
    return n;
}

// A form without fields counts as filled, since 0 equals 0.
bool Form::allFilled() const { return filledCount() == int(fields_.size()); }

}  // namespace ampworks
