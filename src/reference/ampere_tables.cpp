// SPDX-License-Identifier: MIT
#include "reference/ampere_tables.h"

#include <array>
#include <span>
#include <string_view>

#include "console/key.h"
#include "ui/table_layout.h"
#include "ui/screen_helpers.h"
#include "ui/ui.h"

namespace ampworks {

namespace {

using KilowattRow1 = std::array<std::string_view, 5>;  // kW, 120v, 208v, 240v, 277v
using KilowattRow3 = std::array<std::string_view, 4>;  // kW, 208v, 240v, 480v

// The printed figures, not a computation: several differ from any one rounding of
// kW * 1000 / V (5 kW at 240 V reads 21.0).
constexpr std::array<KilowattRow1, 11> kilowattSinglePhase{{
    {".5", "4.2", "2.5", "2.1", "1.9"},
    {".75", "6.3", "3.7", "3.2", "2.8"},
    {"1", "8.4", "4.9", "4.2", "3.7"},
    {"2", "16.7", "9.7", "8.4", "7.3"},
    {"3", "25.0", "14.5", "12.5", "10.9"},
    {"5", "41.7", "24.1", "21.0", "18.1"},
    {"7.5", "62.5", "36.1", "31.3", "27.1"},
    {"10", "83.4", "48.1", "41.7", "36.2"},
    {"25", "208.4", "120.2", "104.2", "90.3"},
    {"50", "416.7", "240.4", "208.4", "180.6"},
    {"100", "833.4", "480.8", "416.7", "361.1"},
}};
// One rule for each cell of a row, in the same order. The voltage figures end under the last
// letter of their heading: "120v" is printed from column 20 and ends at 23, as endAt(23) does.
constexpr std::array<ColumnRule, 5> kilowattSinglePhaseColumns{pointAt(7), endAt(23), endAt(40), endAt(57), endAt(74)};

// Three-phase current is kW x 1000 / (V x 1.732), but these too are printed figures: 100 kW at 208
// V reads 278.0, ten times the rounded 27.8 of the 10 kW row, where the formula gives 277.6.
// Computing the cells would change what the table shows.
constexpr std::array<KilowattRow3, 10> kilowattThreePhase{{
    {"1", "2.8", "2.5", "1.3"},
    {"2", "5.6", "4.9", "2.5"},
    {"3", "8.4", "7.3", "3.7"},
    {"4", "11.2", "9.7", "4.9"},
    {"5", "13.9", "12.1", "6.1"},
    {"7", "19.6", "17.0", "8.5"},
    {"10", "27.8", "24.1", "12.1"},
    {"25", "69.5", "60.3", "30.2"},
    {"50", "139.0", "120.5", "60.3"},
    {"100", "278.0", "240.9", "120.5"},
}};
// The voltage figures end one column before their heading does: "208v" covers columns 27 to 30,
// its figures end at 29.
constexpr std::array<ColumnRule, 4> kilowattThreePhaseColumns{startAt(10), endAt(29), endAt(49), endAt(69)};

constexpr int kilowattFirstRow = 11;
// Rows 11 to 21 hold the eleven single-phase rows, the longer of the two tables. A row added there
// needs a higher last row, or clearKilowattFigures leaves it standing on the other page.
constexpr int kilowattLastRow = 21;

// Needed between the two pages because their cells stand in different columns and the three-phase
// table is one row shorter, so the 100 kW row of page 1 would remain below it. Writes columns 2 to
// 79 and leaves the headings above to the page that is drawn next.
void clearKilowattFigures(Ui& ui) {
    for (int row = kilowattFirstRow; row <= kilowattLastRow; ++row) ui.screen.printAt(row, 2, repeated(' ', 78));
}

// Also draws over page 2 when the user scrolls back, so it has to write again whatever
// drawKilowattThreePhase changed: the page digit, the phase word, the headings and the hint.
void drawKilowattSinglePhase(Ui& ui) {
    Screen& s = ui.screen;
    s.printAt(2, 64, "Page 1 of 2");
    s.printAt(5, 25, "Ampere Ratings, Resistive Loads");
    s.printAt(6, 34, "Single Phase");
    s.printAt(7, 2, repeated('_', 78));
    // The headings of page 2 start in other columns, so the row is blanked before these are
    // printed.
    s.printAt(8, 2, repeated(' ', 78));
    s.printAt(8, 6, "KW");
    s.printAt(8, 20, "120v");
    s.printAt(8, 37, "208v");
    s.printAt(8, 54, "240v");
    s.printAt(8, 71, "277v");
    s.printAt(9, 2, repeated('-', 78));
    printRows<5>(ui, kilowattFirstRow, kilowattSinglePhaseColumns, kilowattSinglePhase);
    showHint(ui, "Press ESC To Quit            PgDn To Scroll");
}

// Drawn over what is left of page 1: the phase word and the headings are overwritten.
void drawKilowattThreePhase(Ui& ui) {
    Screen& s = ui.screen;
    // "Page 1 of 2" starts at column 64, which puts its first digit at 69.
    s.printAt(2, 69, "2");
    // Six characters, the leading blank included, cover "Single" exactly and leave the word
    // "Phase" from page 1 in place.
    s.printAt(6, 34, " Three");
    s.printAt(8, 2, repeated(' ', 78));
    s.printAt(8, 10, "KW");
    s.printAt(8, 27, "208v");
    s.printAt(8, 47, "240v");
    s.printAt(8, 67, "480v        ");
    printRows<4>(ui, kilowattFirstRow, kilowattThreePhaseColumns, kilowattThreePhase);
    showHint(ui, "Press ESC To Quit            PgUp To Scroll");
}

using TransformerRow = std::array<std::string_view, 8>;  // kVA and seven line currents

struct Heading {
    int col;
    std::string_view text;
};

// Entry i of headings, rule i of columns and cell i of each row belong to the same screen column.
// The rows are only viewed, not copied, which lets pages of twelve and of fourteen rows share the
// type; the tables behind them must outlive the page, as the constants here do.
struct TransformerPage {
    std::string_view subHeading;
    std::array<Heading, 8> headings;
    std::array<ColumnRule, 8> columns;
    std::span<const TransformerRow> rows;
};

// Single-phase line current is kVA x 1000 / V: 25 kVA at 120 V is 25000 / 120 = 208.33. The last
// digit is not rounded in one way throughout: 10 kVA at 2400 V is 4.1667 and reads 4.16, while 100
// kVA reads 41.67. Keep the cells as text.
constexpr std::array<TransformerRow, 14> singlePhaseLow{{
    {"1", "8.33", "4.17", "2.08", ".42", ".24", ".21", ".14"},
    {"2", "16.66", "8.33", "4.17", ".83", ".48", ".42", ".28"},
    {"3", "25.00", "12.50", "6.25", "1.25", ".72", ".63", ".42"},
    {"5", "41.67", "20.83", "10.42", "2.08", "1.20", "1.04", ".69"},
    {"10", "83.33", "41.67", "20.83", "4.16", "2.40", "2.08", "1.38"},
    {"15", "125.00", "62.50", "31.25", "6.25", "3.60", "3.12", "2.08"},
    {"25", "208.33", "104.17", "52.08", "10.41", "6.00", "5.20", "3.47"},
    {"50", "416.67", "208.33", "104.17", "20.83", "12.02", "10.42", "6.94"},
    {"75", "625.00", "312.50", "156.25", "31.25", "18.03", "15.62", "10.42"},
    {"100", "833.33", "416.67", "208.33", "41.67", "24.04", "20.83", "13.89"},
    {"167", "1391.67", "695.83", "347.92", "69.58", "40.14", "34.79", "23.19"},
    {"250", "2083.33", "1041.67", "520.83", "104.16", "60.09", "52.08", "34.72"},
    {"333", "2775.00", "1387.50", "693.75", "138.75", "80.05", "69.37", "46.25"},
    {"500", "4166.67", "2083.33", "1041.67", "208.33", "120.19", "104.16", "69.44"},
}};

// The cells follow the headings of the second page, 7620v to 43800v, so a column moved here must
// move there too.
constexpr std::array<TransformerRow, 12> singlePhaseHigh{{
    {"5", ".65", ".41", ".37", ".34", ".21", ".14", ".11"},
    {"10", "1.31", ".83", ".75", ".69", ".43", ".29", ".22"},
    {"15", "1.96", "1.25", "1.13", "1.04", ".65", ".43", ".34"},
    {"25", "3.28", "2.08", "1.89", "1.73", "1.09", ".72", ".57"},
    {"50", "6.56", "4.16", "3.78", "3.47", "2.18", "1.45", "1.14"},
    {"75", "9.84", "6.25", "5.68", "5.20", "3.27", "2.18", "1.71"},
    {"100", "13.12", "8.33", "7.57", "6.94", "4.36", "2.90", "2.28"},
    {"167", "21.91", "13.92", "12.65", "11.60", "7.29", "4.85", "3.81"},
    {"250", "32.81", "20.83", "18.94", "17.36", "10.92", "7.26", "5.70"},
    {"333", "43.70", "27.75", "25.23", "23.12", "14.54", "9.68", "7.60"},
    {"500", "65.61", "41.66", "37.88", "34.72", "21.83", "14.53", "11.41"},
    {"833", "109.32", "69.42", "63.11", "57.85", "36.38", "24.22", "19.02"},
}};

// Three-phase line current divides by 1.732 as well: 75 kVA at 208 V is 75000 / (208 x 1.732) =
// 208.18.
constexpr std::array<TransformerRow, 14> threePhaseLow{{
    {"3", "8.33", "7.23", "3.61", ".72", ".42", ".36", ".24"},
    {"9", "25.01", "21.68", "10.84", "2.17", "1.25", "1.08", ".72"},
    {"30", "83.27", "72.17", "36.08", "7.21", "4.16", "3.60", "2.40"},
    {"45", "124.91", "108.26", "54.13", "10.82", "6.24", "5.41", "3.60"},
    {"50", "138.95", "120.42", "60.21", "12.04", "6.95", "6.02", "4.01"},
    {"75", "208.18", "180.43", "90.21", "18.04", "10.41", "9.02", "6.01"},
    {"150", "416.37", "360.85", "180.43", "36.08", "20.82", "18.04", "12.03"},
    {"225", "624.56", "541.28", "270.64", "54.13", "31.23", "27.06", "18.04"},
    {"300", "832.74", "721.71", "360.85", "72.17", "41.64", "36.08", "24.06"},
    {"500", "1387.90", "1202.85", "601.42", "120.28", "69.39", "60.14", "40.09"},
    {"750", "2081.79", "1804.22", "902.11", "180.42", "104.09", "90.21", "60.14"},
    {"1000", "2775.72", "2405.62", "1202.61", "240.56", "138.79", "120.28", "80.19"},
    {"1500", "4163.58", "3608.44", "1804.22", "360.84", "208.18", "180.42", "120.28"},
    {"2000", "5551.44", "4811.25", "2405.62", "481.12", "277.57", "240.56", "160.37"},
}};

// Has the same fourteen kVA ratings as threePhaseLow, so scrolling between the two pages keeps
// each rating on its row.
constexpr std::array<TransformerRow, 14> threePhaseHigh{{
    {"3", ".21", ".15", ".14", ".13", ".12", ".08", ".05"},
    {"9", ".63", ".43", ".42", ".39", ".36", ".23", ".15"},
    {"30", "2.08", "1.44", "1.38", "1.31", "1.20", ".75", ".50"},
    {"45", "3.12", "2.16", "2.08", "1.96", "1.80", "1.13", ".75"},
    {"50", "3.47", "2.41", "2.32", "2.19", "2.00", "1.26", ".84"},
    {"75", "5.20", "3.60", "3.47", "3.28", "3.00", "1.89", "1.25"},
    {"150", "10.41", "7.21", "6.94", "6.56", "6.01", "3.78", "2.51"},
    {"225", "15.61", "10.82", "10.42", "9.84", "9.02", "5.67", "3.77"},
    {"300", "20.82", "14.43", "13.90", "13.12", "12.03", "7.56", "5.03"},
    {"500", "34.70", "24.06", "23.15", "21.87", "20.05", "12.61", "8.39"},
    {"750", "52.04", "36.08", "34.72", "32.80", "30.07", "18.91", "12.59"},
    {"1000", "69.39", "48.11", "46.30", "43.74", "40.09", "25.21", "16.78"},
    {"1500", "104.09", "72.17", "69.45", "65.61", "60.14", "37.82", "25.18"},
    {"2000", "138.79", "96.22", "92.60", "87.48", "80.19", "50.42", "33.57"},
}};

// Lines up with the "KVA" heading, which starts at column 3 on all four pages.
constexpr ColumnRule kvaColumn = startAt(3);

// The order is the scrolling order, and page n is entry n - 1. On the first three pages the
// currents end under the last letter of their heading, as with "120v" at columns 12 to 15 and
// endAt(15). On the fourth they end one column earlier: "8320v" covers 12 to 16, its figures end
// at 15.
constexpr std::array<TransformerPage, 4> transformerPages{{
    {"Line Ampere Ratings, Single Phase",
     {{{3, "KVA"},
       {12, "120v"},
       {23, "240v"},
       {33, "480v"},
       {41, "2400v"},
       {51, "4160v"},
       {62, "4800v"},
       {73, "7200v"}}},
     {kvaColumn, endAt(15), endAt(26), endAt(36), endAt(45), endAt(55), endAt(66), endAt(77)},
     singlePhaseLow},
    {"Line Ampere Ratings, Single Phase",
     {{{3, "KVA"},
       {11, "7620v"},
       {20, "12000v"},
       {30, "13200v"},
       {41, "14400v"},
       {52, "22900v"},
       {63, "34400v"},
       {73, "43800v"}}},
     {kvaColumn, endAt(15), endAt(25), endAt(35), endAt(46), endAt(57), endAt(68), endAt(78)},
     singlePhaseHigh},
    {"Line Ampere Ratings, Three Phase",
     {{{3, "KVA"},
       {13, "208v"},
       {23, "240v"},
       {33, "480v"},
       {41, "2400v"},
       {51, "4160v"},
       {61, "4800v"},
       {71, "7200v"}}},
     {kvaColumn, endAt(16), endAt(26), endAt(36), endAt(45), endAt(55), endAt(65), endAt(75)},
     threePhaseLow},
    {"Line Ampere Ratings, Three Phase",
     {{{3, "KVA"},
       {12, "8320v"},
       {20, "12000v"},
       {30, "12470v"},
       {40, "13200v"},
       {50, "14400v"},
       {60, "22900v"},
       {70, "34400v"}}},
     {kvaColumn, endAt(15), endAt(24), endAt(34), endAt(44), endAt(54), endAt(64), endAt(74)},
     threePhaseHigh},
}};

// Page 1 writes the whole indicator; later pages change only its digit.
void drawTransformerPage(Ui& ui, int page) {
    // Pages count from 1 and are not checked here; the caller must stay within 1 and the size of
    // transformerPages.
    const TransformerPage& p = transformerPages[std::size_t(page - 1)];
    Screen& s = ui.screen;
    // Pages differ in length and in column places, so the former one is wiped first; otherwise the
    // last two of fourteen rows would remain under a page of twelve.
    clearWorkArea(ui, {.body = true});
    // The digit of this text falls on column 69, where the other pages put theirs. Page 1
    // therefore has to be drawn before any other, and a single character is enough up to page 9.
    if (page == 1)
        s.printAt(2, 64, "Page 1 of 4");
    else
        s.printAt(2, 69, std::string(1, char('0' + page)));
    s.printAt(5, 24, p.subHeading);
    for (const Heading& h : p.headings) s.printAt(7, h.col, h.text);
    s.printAt(8, 2, repeated('-', 78));
    // Starting at row 9, the fourteen rows of the longest tables reach down to row 22.
    printRows<8>(ui, 9, p.columns, p.rows);
}

}  // namespace

// Each pass of the loop shows both pages in turn, with the key waits in between; the place in the
// loop is the only record of which page is up.
void showKilowattToAmpereTable(Ui& ui) {
    clearWorkArea(ui, {.title = true, .body = true, .hint = true});
    showTitle(ui, "KW TO AMPERE TABLE");
    for (;;) {
        drawKilowattSinglePhase(ui);
        // Keys other than PgDn and Esc are passed over without a redraw, PgUp included, as there
        // is no page before this one.
        for (int code = waitKey(ui); code != keys::pgDn; code = waitKey(ui))
            if (code == keys::esc) return;
        clearKilowattFigures(ui);
        drawKilowattThreePhase(ui);
        for (int code = waitKey(ui); code != keys::pgUp; code = waitKey(ui))
            if (code == keys::esc) return;
        // Page 2's figures go before the loop starts over and draws page 1 in their place.
        clearKilowattFigures(ui);
    }
}

// Title and hint are written once, since drawTransformerPage clears just the body and both stay
// while pages change. Unlike the kilowatt table, the current page is kept in a variable, so one
// loop serves any number of pages.
void showTransformerAmpereTable(Ui& ui) {
    clearWorkArea(ui, {.title = true, .body = true, .hint = true});
    showTitle(ui, "TRANSFORMER KVA - AMPERES");
    showHint(ui, "Press ESC For Menu         Page Up, Page Down To Scroll");
    const int lastPage = int(transformerPages.size());
    int page = 1;
    drawTransformerPage(ui, page);
    for (;;) {
        const int code = waitKey(ui);
        // Stays equal to page for an unrelated key, for PgUp on the first page and for PgDn on the
        // last, and then nothing is redrawn. This also keeps the index in drawTransformerPage
        // within the array.
        int next = page;
        if (code == keys::esc) return;
        if (code == keys::pgUp && page > 1) next = page - 1;
        if (code == keys::pgDn && page < lastPage) next = page + 1;
        // The assignment inside the call records the new page as it is drawn, so the next key is
        // judged from there.
        if (next != page) drawTransformerPage(ui, page = next);
    }
}

}  // namespace ampworks
