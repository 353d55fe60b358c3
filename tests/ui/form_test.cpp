// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/golden.h"
#include "support/session.h"
#include "ui/form.h"
#include "ui/ui.h"
#include "ui/windows.h"

using namespace ampworks;
using namespace ampworks::test;

namespace {

// A script: keys and typed text in order.
struct Step {
    // One step may stand for several keys. Both constructors are implicit, so a script can mix
    // keys and strings in one brace list, as in {"ab", down}.
    std::vector<Key> keys;
    Step(Key k) : keys{k} {}
    Step(const char* text) {
        // The cast keeps a character above 127 from turning negative where char is signed.
        for (const char* p = text; *p; ++p) keys.push_back(ordinaryKey(static_cast<unsigned char>(*p)));
    }
};

// Six fields of every kind; field 1 is the roomy one for editing-key cases.
std::vector<FormField> sampleFields() {
    // Every label has four characters and column 2, so each box starts at screen column 10 + 2 + 4
    // = 16, and field n lies on row 5 + n - 1. The screen positions in the tests below depend on
    // this. In a choice list each value is closed by a backslash, the last one too.
    return {
        {.label = "Any:", .row = 1, .col = 2, .width = 5, .type = FieldType::any},
        {.label = "Mat:", .row = 2, .col = 2, .width = 1, .type = FieldType::letters, .choices = "C\\A\\"},
        {.label = "Dec:", .row = 3, .col = 2, .width = 5, .type = FieldType::decimal},
        {.label = "Num:", .row = 4, .col = 2, .width = 3, .type = FieldType::digits},
        {.label = "Odd:", .row = 5, .col = 2, .width = 2, .type = FieldType::digits, .choices = "1\\3\\"},
        {.label = "Let:", .row = 6, .col = 2, .width = 4, .type = FieldType::letters},
    };
}

// With the default step of 0 the form ignores Tab and Shift+Tab. The rectangle is the inside of
// the window; the ring is drawn one cell outside it, with its top left corner at row 4, column 9.
FormDesc sampleDesc(int tabStep = 0) {
    FormDesc d;
    d.top = 5;
    d.left = 10;
    d.bottom = 12;
    d.right = 40;
    d.style = BorderStyle::single;
    d.tabStep = tabStep;
    return d;
}

// The sample form in a session, its field table and the result of its last call.
struct FormSession : Session {
    // Must stay declared before the two references below, which are bound to parts of it during
    // construction. Through them a test sees the table and result change with each call, and can
    // also alter them between calls.
    Form form{sampleDesc(), sampleFields()};
    std::vector<FormField>& fields = form.fields();
    FormResult& last = form.result();
    // Counts completed calls over the whole session, the one ended by Esc included. A call broken
    // off because the keys ran out is not counted.
    int returns = 0;

    // Calls the form again and again, like a calculator, until Esc or until the script runs out.
    void callForm(const std::vector<Step>& script) {
        // The whole script is queued before the form first runs. Each run consumes keys until one
        // makes it return; when none are left, InputClosed leaves the endless loop and is caught
        // by Session::run. Text typed in that last, unfinished call stays in the box and does not
        // reach the field table.
        for (const Step& s : script) press(s.keys);
        run([&](Ui& formUi) {
            for (;;) {
                form.run(formUi);
                ++returns;
                if (last.cancelled) return;
            }
        });
    }
};

struct ScriptCase {
    const char* name;
    std::vector<Step> script;
    int returns;
    // Field numbers count from 1, and changedField is 0 when the field left was not changed. All
    // three describe the last completed call, not the whole script.
    int fieldLeft, currentField, changedField;
    std::vector<std::string> texts;  // the table after the session
    int beeps;
};

// Plays the case's script through the form and checks where it ended and what the fields hold;
// everyKeyRead also checks that no key of the script was left unread.
void checkScript(const ScriptCase& c, bool everyKeyRead) {
    SCOPED_TRACE(c.name);
    // A new session for each case, so no text, current field or insert mode carries over from the
    // case before.
    FormSession s;
    s.callForm(c.script);
    EXPECT_EQ(s.returns, c.returns);
    // The scripts end by running out of keys, never by Esc, which would also have emptied the
    // texts compared below.
    EXPECT_FALSE(s.last.cancelled);
    EXPECT_EQ(s.last.fieldLeft, c.fieldLeft);
    EXPECT_EQ(s.last.currentField, c.currentField);
    EXPECT_EQ(s.last.changedField, c.changedField);
    EXPECT_EQ(s.beeps(), c.beeps);
    if (everyKeyRead) { EXPECT_EQ(s.pending(), 0); }
    for (size_t i = 0; i < c.texts.size(); ++i) EXPECT_EQ(s.fields[i].text, c.texts[i]) << "field " << i + 1;
}

}  // namespace

// Each row gives a name, the script, the number of returns, the field left, the current field, the
// changed field, the six texts and the beeps. A refused entry shows up as a beep with no return,
// and its text is missing from the table because the field was never left.
TEST(Form, KeysMoveEditAndCheckTheFields) {
    using namespace ampworks::test::key;
    const std::string e;  // an untouched field
    // For example, {up, up, "3", up} returns three times: from field 1 to 6, from 6 to 5, and from
    // 5 to 4 once "3" passes the list. The row therefore expects 5 as the field left, 4 as the
    // current one and 5 as the changed one. With "13" and Enter instead, the list refuses the
    // entry, so the last return is still the one from 6 to 5.
    const std::vector<ScriptCase> cases = {
        // moving between fields
        {"Up on field 1 wraps to the last", {up}, 1, 1, 6, 0, {e, e, e, e, e, e}, 0},
        {"Enter on the last wraps to field 1", {up, enter}, 2, 6, 1, 0, {e, e, e, e, e, e}, 0},
        {"Down moves on like Enter", {"ab", down}, 1, 1, 2, 1, {"ab", e, e, e, e, e}, 0},
        // choice lists
        {"lower-case choice accepted as typed", {down, "c", enter}, 2, 2, 3, 2, {e, "c", e, e, e, e}, 0},
        {"upper-case choice accepted", {down, "A", enter}, 2, 2, 3, 2, {e, "A", e, e, e, e}, 0},
        {"value outside the list beeps and stays", {down, "B", enter}, 1, 1, 2, 0, {e, e, e, e, e, e}, 1},
        {"refused value can be corrected",
         {down, "B", enter, backspace, "a", enter},
         2,
         2,
         3,
         2,
         {e, "a", e, e, e, e},
         1},
        {"empty field with a list is accepted", {down, enter}, 2, 2, 3, 0, {e, e, e, e, e, e}, 0},
        {"1\\3\\ refuses 13", {up, up, "13", enter}, 2, 6, 5, 0, {e, e, e, e, e, e}, 1},
        {"1\\3\\ takes 3", {up, up, "3", up}, 3, 5, 4, 5, {e, e, e, e, "3", e}, 0},
        // Tab step 0 and other ignored keys: no return, editing carries on
        {"Tab ignored with step 0", {"1", tab, "2", enter}, 1, 1, 2, 1, {"12", e, e, e, e, e}, 0},
        {"Shift+Tab ignored with step 0", {"1", shiftTab, "2", enter}, 1, 1, 2, 1, {"12", e, e, e, e, e}, 0},
        {"page keys and others ignored",
         {"a", pgUp, pgDn, extendedKey(50), ordinaryKey(1), ordinaryKey(127), "b", enter},
         1,
         1,
         2,
         1,
         {"ab", e, e, e, e, e},
         0},
        // function keys
        {"F2 on an invalid entry beeps, no return", {down, "x", f2}, 1, 1, 2, 0, {e, e, e, e, e, e}, 1},
        {"F2 returns on the same field", {"5", f2}, 1, 1, 1, 1, {"5", e, e, e, e, e}, 0},
        // type codes
        {"d takes several points", {down, down, "1.2.3", enter}, 3, 3, 4, 3, {e, e, "1.2.3", e, e, e}, 0},
        {"n refuses the point", {down, down, down, "1.5", enter}, 4, 4, 5, 4, {e, e, e, "15", e, e}, 0},
        {"s refuses digits and space", {up, "a1 b", enter}, 2, 6, 1, 6, {e, e, e, e, e, "ab"}, 0},
        {"a takes 1/0 but not { | } ~", {"1{|}~/0", enter}, 1, 1, 2, 1, {"1/0", e, e, e, e, e}, 0},
        {"a takes the space", {" *", enter}, 1, 1, 2, 1, {" *", e, e, e, e, e}, 0},
        // editing keys
        {"Backspace deletes before the cursor", {"abc", left, backspace, enter}, 1, 1, 2, 1, {"ac", e, e, e, e, e}, 0},
        {"Backspace at the start does nothing", {"ab", home, backspace, enter}, 1, 1, 2, 1, {"ab", e, e, e, e, e}, 0},
        {"Del deletes under the cursor", {"abc", home, del, enter}, 1, 1, 2, 1, {"bc", e, e, e, e, e}, 0},
        {"Del at the end does nothing", {"abc", del, enter}, 1, 1, 2, 1, {"abc", e, e, e, e, e}, 0},
        {"Left stops at the first character",
         {"ab", left, left, left, left, "x", enter},
         1,
         1,
         2,
         1,
         {"xab", e, e, e, e, e},
         0},
        {"Right stops after the last",
         {"ab", home, right, right, right, right, "x", enter},
         1,
         1,
         2,
         1,
         {"abx", e, e, e, e, e},
         0},
        {"Home and End", {"bc", home, "a", end, "d", enter}, 1, 1, 2, 1, {"abcd", e, e, e, e, e}, 0},
        {"Ctrl+End cuts to the end", {"abcd", home, right, ctrlEnd, enter}, 1, 1, 2, 1, {"a", e, e, e, e, e}, 0},
        // full box and modes
        {"insert into a full box beeps", {"abcdef", enter}, 1, 1, 2, 1, {"abcde", e, e, e, e, e}, 1},
        {"insert inside a full box beeps", {"abcde", home, "x", enter}, 1, 1, 2, 1, {"abcde", e, e, e, e, e}, 1},
        {"overwrite after a full text is silent", {"abcde", ins, "f", enter}, 1, 1, 2, 1, {"abcde", e, e, e, e, e}, 0},
        {"overwrite inside replaces", {"abcde", ins, home, "XY", enter}, 1, 1, 2, 1, {"XYcde", e, e, e, e, e}, 0},
        {"overwrite at the end of a short text appends",
         {"ab", ins, "c", enter},
         1,
         1,
         2,
         1,
         {"abc", e, e, e, e, e},
         0},
        {"Insert twice is insert again", {"ac", left, ins, ins, "b", enter}, 1, 1, 2, 1, {"abc", e, e, e, e, e}, 0},
        {"each field entry starts in insert mode",
         {"12", ins, up, "ab", home, "c", enter},
         2,
         6,
         1,
         6,
         {"12", e, e, e, e, "cab"},
         0},
        // changed field
        {"text typed and removed again is no change", {"a", backspace, enter}, 1, 1, 2, 0, {e, e, e, e, e, e}, 0},
    };
    for (const ScriptCase& c : cases) checkScript(c, false);
}

// The value is read from the start of the text and stops at the first character that cannot
// continue the number, so "1.2.3" gives 1.2 and "1/0" gives 1. Text with no leading number gives
// 0. The text itself is kept as typed.
TEST(Form, ValuesFollowTheDecimalReading) {
    struct Case {
        std::vector<Step> script;
        int field;
        std::string text;
        float value;
    };
    const std::vector<Case> cases = {
        {{key::down, key::down, "1.2.3", key::enter}, 3, "1.2.3", 1.2f},
        {{key::down, key::down, ".5", key::enter}, 3, ".5", 0.5f},
        {{"1/0", key::enter}, 1, "1/0", 1.0f},
        {{"abc", key::enter}, 1, "abc", 0.0f},
        {{key::up, key::up, key::up, "120", key::enter}, 4, "120", 120.0f},
    };
    for (const Case& c : cases) {
        FormSession s;
        s.callForm(c.script);
        EXPECT_EQ(s.fields[size_t(c.field - 1)].text, c.text);
        EXPECT_FLOAT_EQ(s.fields[size_t(c.field - 1)].value(), c.value) << c.text;
    }
}

// Each form keeps its own boxes: a second form of as many fields builds its own window and
// edits its own texts, not the boxes of the first one still on screen.
TEST(Form, AnotherFormOfTheSameSizeBuildsItsOwnBoxes) {
    FormSession s;
    // The script runs out on field 2, so the first window is still open and its boxes are still in
    // use when the second form starts.
    s.callForm({"ab", key::enter});
    FormDesc lower = sampleDesc();
    lower.top += 10;
    lower.bottom += 10;
    lower.number = 2;
    std::vector<FormField> fields = sampleFields();
    fields[0].text = "x";
    Form other(lower, fields);
    // The second form's first field already holds "x" and editing starts at its end, so "y" makes
    // "xy". Were the first form's box reused, the text would build on "ab" instead.
    s.entry("y");
    s.run([&](Ui& ui) { other.run(ui); });
    EXPECT_TRUE(other.built());
    EXPECT_EQ(other.field(1).text, "xy");
    EXPECT_EQ(s.fields[0].text, "ab");
    EXPECT_EQ(test::rowText(s.ui.screen, 5, 16, 18), "ab ");
    EXPECT_EQ(test::rowText(s.ui.screen, 15, 16, 18), "xy ");
    // Both windows stay open: the first form was never cancelled, and the second did not take over
    // its window.
    EXPECT_EQ(s.ui.windows.open.size(), 2u);
}

TEST(Form, ExitKeyIsWrittenOnlyByFunctionKeys) {
    FormSession s;
    // 99 is a marker that no key in these scripts produces, so finding it afterwards proves that
    // the form left exitKey alone. The form does not clear the value between calls; in the
    // calculator tests it is runCalculator that hands over an empty one after F2.
    s.last.exitKey = 99;
    s.callForm({key::enter, key::f10});
    EXPECT_EQ(s.last.exitKey, keys::f10);
    FormSession t;
    t.last.exitKey = 99;
    t.callForm({key::enter, key::up, key::down});
    EXPECT_EQ(t.last.exitKey, 99);
}

TEST(Form, EscEmptiesEveryFieldAndLeavesTheWindow) {
    FormSession s;
    // Field 4 is filled in advance and never visited, which shows that Esc empties the whole table
    // and not just the fields the user went through.
    s.fields[3].text = "77";
    s.ui.scheme = colourPreset;
    s.callForm({"12", key::enter, "c", key::enter, key::esc});
    EXPECT_EQ(s.returns, 3);
    EXPECT_TRUE(s.last.cancelled);
    for (const FormField& f : s.fields) {
        EXPECT_EQ(f.text, "");
        EXPECT_EQ(f.value(), 0.0f);
    }
    // After Esc the form counts as not built although its window is still open and drawn. Closing
    // or replacing that window is left to a later step.
    EXPECT_FALSE(s.form.built());
    ASSERT_EQ(s.ui.windows.open.size(), 1u);
    EXPECT_EQ(s.ui.screen.at(4, 9).ch, 0xDA);                // the ring is still drawn
    EXPECT_EQ(test::rowText(s.ui.screen, 5, 16, 17), "12");  // and the boxes as they were
    EXPECT_EQ(s.ui.screen.attr(), makeAttr(7, 1));

    // The next call builds a fresh form on field 1 from the table's (now empty) texts.
    s.entry("9");
    // The script is empty because entry has already queued "9" and Enter. The first call returns
    // on that Enter and clears the cancelled flag; the second runs out of keys.
    s.callForm({});
    EXPECT_FALSE(s.last.cancelled);
    EXPECT_EQ(s.last.fieldLeft, 1);
    EXPECT_EQ(s.fields[0].text, "9");
    EXPECT_EQ(test::rowText(s.ui.screen, 8, 16, 19), "    ");
    // The rebuilt form has replaced the window left by Esc rather than stacking a second one on
    // it, so a single close is enough to remove the ring.
    EXPECT_EQ(s.ui.windows.open.size(), 1u);
    closeWindow(s.ui, 0);
    EXPECT_EQ(s.ui.screen.at(4, 9).ch, ' ');
}

// The 120 fields form eight columns of 15, numbered down each column, so a Tab step of 15 moves
// sideways within a row. Field 20, for instance, is in grid row 4 of the second column, and Tab
// takes it to field 35 in the same row of the third.
TEST(Form, TabStepOnAGrid) {
    Session s;
    Ui& ui = s.ui;
    FormDesc desc;
    desc.top = 7;
    desc.left = 10;
    desc.bottom = 19;
    desc.right = 69;
    desc.style = BorderStyle::blank;
    desc.tabStep = 15;
    std::vector<FormField> fields;
    for (int f = 1; f <= 120; ++f)
        fields.push_back(
            {.label = "", .row = (f - 1) % 15, .col = 8 * ((f - 1) / 15), .width = 3, .type = FieldType::digits});
    Form form(desc, fields);
    // A reference to the form's own result, so each run below refreshes what r shows.
    const FormResult& r = form.result();
    // This first run builds the window. The runs in this test are made directly, not through
    // Session::run, so a key that failed to make the form return would raise InputClosed and fail
    // the test.
    s.press(key::enter);
    form.run(ui);

    struct Case {
        int from;
        Key key;
        int to;
    };
    // Tab and Shift+Tab do not wrap: from 110 the target would be 125, beyond 120, so the form
    // returns on the same field, and 4 - 15 is likewise out of range. Down and Enter do wrap, from
    // 120 to 1, and step over column ends, from 15 to 16.
    const Case cases[] = {
        {110, key::tab, 110},    {20, key::tab, 35},    {105, key::tab, 120},
        {106, key::tab, 106},    {4, key::shiftTab, 4}, {16, key::shiftTab, 1},
        {35, key::shiftTab, 20}, {15, key::down, 16},   {120, key::enter, 1},
    };
    for (const Case& c : cases) {
        form.setCurrentField(c.from);
        s.press(c.key);
        form.run(ui);
        EXPECT_EQ(r.fieldLeft, c.from);
        EXPECT_EQ(r.currentField, c.to) << "from " << c.from;
        EXPECT_EQ(form.currentField(), c.to);
    }
    // Grid row 0 lies on the blank ring: field 16's box is at screen row 6, column 18.
    form.setCurrentField(16);
    s.entry("7");
    form.run(ui);
    EXPECT_EQ(test::rowText(ui.screen, 6, 18, 21), "7   ");
    // The box is one cell wider than the field, so width 3 colours columns 18 to 21 and this is
    // its last cell.
    EXPECT_EQ(ui.screen.at(6, 21).attr, 0x70);
}

TEST(Form, OnlyTheFieldLeftIsCopiedBack) {
    FormSession s;
    s.callForm({"ab", key::enter});
    s.fields[0].text = "zz";  // the caller's copy drifts from the box
    // Leaving field 2 copies back field 2 alone, so the altered text of field 1 survives this
    // call.
    s.callForm({"C", key::up});
    EXPECT_EQ(s.fields[0].text, "zz");
    EXPECT_EQ(s.fields[1].text, "C");
    s.callForm({key::enter});
    EXPECT_EQ(s.fields[0].text, "ab");
    // A change is judged against the table, not by typing: the box still held "ab" while the table
    // said "zz", so leaving the field counts as a change although only Enter was pressed.
    EXPECT_EQ(s.last.changedField, 1);
}

TEST(Form, StartsEditingAtTheEndOfTheInitialText) {
    FormSession s;
    s.fields[0].text = "12";
    // "3" must land after "12", giving "123" and not "312". Enter leaves field 1 for field 2, and
    // Up then leaves field 2 untouched, so the final result reports no change even though the
    // earlier call altered field 1.
    s.callForm({"3", key::enter, key::up});
    EXPECT_EQ(s.fields[0].text, "123");
    EXPECT_EQ(s.last.changedField, 0);  // key::left again without a change
}

TEST(Form, CursorShapePositionAndColour) {
    FormSession s;
    s.ui.scheme = colourPreset;
    // Calls the form without Session::run, so InputClosed reaches the test. It is thrown while the
    // form waits for a key, and shown() then holds the screen of that moment, with the editing
    // cursor on it.
    auto call = [&] { s.form.run(s.ui); };
    // field 1's box starts at screen column 10 + 2 + 4 = 16 on row 5
    s.type("ab").press(key::left);
    EXPECT_THROW(call(), InputClosed);
    EXPECT_TRUE(s.shown().cursorVisible());
    EXPECT_EQ(s.shown().cursorShape(), CursorShape::underline);
    EXPECT_EQ(s.shown().row(), 5);
    // After "ab" the cursor stands at 18, and Left brings it back to 17.
    EXPECT_EQ(s.shown().col(), 17);

    s.press(key::ins);
    EXPECT_THROW(call(), InputClosed);
    EXPECT_EQ(s.shown().cursorShape(), CursorShape::block);
    s.press(key::enter);
    call();
    // The cursor is visible only while a field is being edited; on return it is hidden and the
    // text colour is back in place.
    EXPECT_FALSE(s.ui.screen.cursorVisible());
    EXPECT_EQ(s.ui.screen.attr(), makeAttr(7, 1));
    EXPECT_THROW(call(), InputClosed);  // the next field starts in insert mode
    EXPECT_EQ(s.shown().cursorShape(), CursorShape::underline);
    EXPECT_EQ(s.shown().row(), 6);
    // Field 2 is empty, so the end of its text is the first cell of its box.
    EXPECT_EQ(s.shown().col(), 16);
}

TEST(Form, ChoiceListMatching) {
    struct Case {
        const char* text;
        const char* list;
        bool ok;
    };
    // A text must equal one whole entry, though case may differ: "c" matches C, but "CA" does not
    // match across C and A. An entry counts only if a backslash closes it, so "x" is not found in
    // 1\3\x. Spaces are significant, which is why " *" and "*" differ.
    const Case cases[] = {
        {"c", "C\\A\\", true},   {"A", "C\\A\\", true},       {"B", "C\\A\\", false},  {"", "C\\A\\", true},
        {"13", "1\\3\\", false}, {"1", "1\\3\\", true},       {"x", "1\\3\\x", false}, {"anything", "", true},
        {"CA", "C\\A\\", false}, {"2/0", "1/0\\2/0\\", true}, {" *", " *\\", true},    {"*", " *\\", false},
    };
    for (const Case& c : cases) EXPECT_EQ(matchesChoiceList(c.text, c.list), c.ok) << c.text << " in " << c.list;
}

TEST(Form, ChoiceListsFromValues) {
    // The closing backslash after the last value is required, since matchesChoiceList does not
    // recognise an entry without one.
    EXPECT_EQ(choiceListOf({"C", "A"}), "C\\A\\");
    EXPECT_EQ(choiceListOf(std::vector<std::string>{"1/0", "250"}), "1/0\\250\\");
    EXPECT_EQ(choiceListOf(std::vector<std::string>{}), "");
}

TEST(Form, SetFieldTextRedrawsItsBox) {
    FormSession s;
    s.callForm({"800", key::enter});
    // setText takes the field number from 1 and must change the table and the box together. If
    // only the table were emptied, leaving the field later would copy "800" back from the box and
    // report a change, which the second script checks for.
    s.form.setText(s.ui, 1, "");
    EXPECT_EQ(s.fields[0].text, "");
    EXPECT_EQ(test::rowText(s.ui.screen, 5, 16, 21), "      ");
    s.callForm({key::up, key::enter});
    EXPECT_EQ(s.last.fieldLeft, 1);
    EXPECT_EQ(s.fields[0].text, "");
    EXPECT_EQ(s.last.changedField, 0);
}

TEST(Form, FirstCallDrawsRingTitleLabelsAndBoxes) {
    Session session;
    Ui& ui = session.ui;
    ui.scheme = colourPreset;
    ui.textColour();
    ui.screen.clear();
    FormDesc desc;
    desc.top = 5;
    desc.left = 10;
    desc.bottom = 12;
    desc.right = 40;
    desc.style = BorderStyle::doubleLine;
    desc.title = "Test Form";
    std::vector<FormField> fields = {
        {.label = "Name:", .row = 1, .col = 2, .width = 8, .type = FieldType::any, .text = "Bob"},
        {.label = "Size:", .row = 3, .col = 2, .width = 3, .type = FieldType::digits, .text = "12"},
        {.label = "A label that runs past the edge", .row = 5, .col = 20, .width = 2, .type = FieldType::any},
        {.label = "", .row = 7, .col = 0, .width = 3, .type = FieldType::digits, .text = "7"},
    };
    Form form(desc, fields);
    // No keys are queued, so the form draws itself and stops at its first request for one. shown()
    // is then the untouched first picture.
    session.run([&](Ui&) { form.run(ui); });
    const Screen& s = session.shown();
    EXPECT_TRUE(test::matchesGolden("form_built", s));

    // ring and inside grey on black, the title bright white from column 10 + int(31/2 - 11/2) - 1
    EXPECT_EQ(s.at(4, 9).ch, 0xC9);
    // The ring lies one cell outside the rectangle: the corner 12, 40 puts it at 13, 41.
    EXPECT_EQ(s.at(13, 41).ch, 0xBC);
    EXPECT_EQ(s.at(4, 9).attr, 0x07);
    // With a blank on each side the title is 11 characters long and the inside is 31 wide, so it
    // starts at 10 + 10 - 1 = 19 and ends at 29.
    EXPECT_EQ(test::rowText(s, 4, 19, 29), " Test Form ");
    EXPECT_EQ(s.at(4, 19).attr, 0x0F);
    EXPECT_EQ(s.at(4, 18).ch, 0xCD);
    EXPECT_EQ(s.at(4, 30).ch, 0xCD);
    // labels grey on black, the long one cut at the key::right edge (column 40)
    EXPECT_EQ(test::rowText(s, 5, 11, 15), "Name:");
    EXPECT_EQ(s.at(5, 11).attr, 0x07);
    EXPECT_EQ(test::rowText(s, 9, 29, 40), "A label that");
    EXPECT_EQ(s.at(9, 41).ch, 0xBA);
    // boxes width + 1 cells, black on grey, one blank after the label
    EXPECT_EQ(s.at(5, 16).ch, ' ');
    EXPECT_EQ(s.at(5, 16).attr, 0x07);
    // The box starts at left + column + label length, 10 + 2 + 5 = 17. A width of 8 gives nine
    // cells, up to column 25.
    EXPECT_EQ(test::rowText(s, 5, 17, 25), "Bob      ");
    for (int c = 17; c <= 25; ++c) EXPECT_EQ(s.at(5, c).attr, 0x70) << c;
    EXPECT_EQ(s.at(5, 26).attr, 0x07);
    EXPECT_EQ(test::rowText(s, 7, 17, 20), "12  ");
    EXPECT_EQ(test::rowText(s, 11, 10, 13), "7   ");
    EXPECT_EQ(s.at(11, 13).attr, 0x70);
    // the box of a cut label still sits after the whole label
    EXPECT_EQ(s.at(9, 60).attr, 0x17);
    // The full label is 31 characters long, so the box starts at 10 + 20 + 31 = 61, outside the
    // window. The cut affects the drawing of the label, not the position of the box.
    EXPECT_EQ(s.at(9, 61).attr, 0x70);
    EXPECT_EQ(s.at(9, 63).attr, 0x70);
    // outside the ring nothing changed
    EXPECT_EQ(s.at(3, 9).attr, makeAttr(7, 1));
    EXPECT_EQ(s.at(14, 20).attr, makeAttr(7, 1));
    // the cursor waits at the end of field 1's text
    EXPECT_EQ(s.row(), 5);
    // "Bob" fills columns 17 to 19, so the cursor is at 20.
    EXPECT_EQ(s.col(), 20);
}

TEST(Form, RectangleIsClampedToTheScreen) {
    Session s;
    Ui& ui = s.ui;
    FormDesc desc;
    // The ring needs a cell on every side, so the inside is limited to rows 2 to 24 and columns 2
    // to 79, with the corners at 1, 1 and 25, 80. Labels and boxes are placed from the limited
    // corner: the label starts at column 2 and its box at 2 + 1 + 2 = 5.
    desc.top = 0;
    desc.left = 0;
    desc.bottom = 30;
    desc.right = 90;
    desc.style = BorderStyle::single;
    std::vector<FormField> fields = {{.label = "X:", .row = 1, .col = 1, .width = 2, .type = FieldType::any}};
    Form form(desc, fields);
    s.press(key::enter);
    form.run(ui);
    ASSERT_EQ(ui.windows.open.size(), 1u);
    EXPECT_EQ(ui.screen.at(1, 1).ch, 0xDA);
    EXPECT_EQ(ui.screen.at(25, 80).ch, 0xD9);
    EXPECT_EQ(test::rowText(ui.screen, 2, 2, 3), "X:");
    EXPECT_EQ(ui.screen.at(2, 5).attr, 0x70);
}

// The sample form's boxes start at column 16, field n on row 4 + n; the box of field 1 is
// six cells wide (16-21).
TEST(FormPointer, AClickOnABoxIsOneMoveThereAndPutsTheCursorInItsText) {
    using namespace ampworks::test::key;
    const std::string e;
    // Turned over field 2's box, where a left click would move, so the case using it shows that
    // the wheel is ignored even there.
    const Key wheel = pointerKey({6, 16, PointerButton::wheelDown});
    // In the "152" case the first click leaves field 1 for field 3 and returns. The second falls
    // inside the box being edited, so it only sets the cursor on the "2" and "5" goes in before
    // it. Enter is the second return. A click on another box counts as leaving the field, so it
    // copies the text back and is held up by a choice list just as Enter is.
    const std::vector<ScriptCase> cases = {
        {"a click on another box moves there and returns",
         {"ab", clickAt(7, 17)},
         1,
         1,
         3,
         1,
         {"ab", e, e, e, e, e},
         0},
        {"its text is edited from the click",
         {clickAt(7, 16), "12", clickAt(7, 17), "5", enter},
         2,
         3,
         4,
         3,
         {e, e, "152", e, e, e},
         0},
        {"the cursor of the next field goes where the click was",
         {"abc", clickAt(6, 16), clickAt(5, 17), "X", enter},
         3,
         1,
         2,
         1,
         {"aXbc", e, e, e, e, e},
         0},
        {"past the end of its text is its end",
         {"ab", home, clickAt(5, 21), "c", enter},
         1,
         1,
         2,
         1,
         {"abc", e, e, e, e, e},
         0},
        {"a choice list is checked first: beep and stay",
         {down, "B", clickAt(9, 16), backspace, clickAt(9, 16)},
         2,
         2,
         5,
         0,
         {e, e, e, e, e, e},
         1},
        {"labels, the border, beside a box, other buttons and the wheel do nothing",
         {"a", clickAt(5, 12), clickAt(4, 9), clickAt(5, 22), clickAt(20, 40),
          pointerKey({6, 16, PointerButton::right}), wheel, "b", enter},
         1,
         1,
         2,
         1,
         {"ab", e, e, e, e, e},
         0},
        {"the next field starts in insert mode",
         {ins, clickAt(7, 16), "12", home, "3", enter},
         2,
         3,
         4,
         3,
         {e, e, "312", e, e, e},
         0},
        {"keys after a click move from the clicked field", {clickAt(10, 16), down}, 2, 6, 1, 0, {e, e, e, e, e, e}, 0},
    };
    // Ignored clicks must still be taken from the queue, so here no key may be left over.
    for (const ScriptCase& c : cases) checkScript(c, true);
}

// Filled by clicks or by keys, the form looks the same, down to the cursor.
TEST(FormPointer, TheSameScreenAsByKeys) {
    using namespace ampworks::test::key;
    FormSession byKeys, byClicks;
    // Both scripts visit fields 1, 3, 2 and 4 in that order and end with "7" typed but field 4 not
    // left, so the comparison covers a field still being edited.
    byKeys.callForm({"12", down, down, "3.5", up, "a", enter, enter, "7"});
    byClicks.callForm({"12", clickAt(7, 16), "3.5", clickAt(6, 17), "a", clickAt(8, 16), "7"});
    EXPECT_EQ(dumpScreen(byClicks.shown()), dumpScreen(byKeys.shown()));
    // dumpScreen holds characters and attributes but not the cursor, so its position needs checks
    // of its own.
    EXPECT_EQ(byClicks.shown().row(), byKeys.shown().row());
    EXPECT_EQ(byClicks.shown().col(), byKeys.shown().col());
    EXPECT_TRUE(byClicks.shown().cursorVisible());
}
