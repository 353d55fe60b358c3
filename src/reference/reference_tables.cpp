// SPDX-License-Identifier: MIT
#include "reference/reference_tables.h"

#include <array>
#include <string_view>

#include "ui/table_layout.h"
#include "ui/screen_helpers.h"
#include "ui/ui.h"

namespace ampworks {

namespace {

// Clears the inside of the entry screen, writes the title, the body and the hint, and
// waits for the one key that dismisses the table.
template <typename DrawBody>
void showSinglePage(Ui& ui, std::string_view title, std::string_view hint, DrawBody drawBody) {
    // The frame belongs to showReferenceTable and is not redrawn here. The title is cleared too,
    // because the entry's own heading stands there until the table's title replaces it.
    clearWorkArea(ui, {.title = true, .body = true, .hint = true});
    showTitle(ui, title);
    drawBody();
    showHint(ui, hint);
    // Nothing is cleared after the key, so the table stays on view until the next screen draws
    // over it.
    waitKey(ui);
}

// Standard fuse and breaker ratings, ascending down each column, then across.
// The starred ones are fuse ratings only.
constexpr std::array<ColumnRule, 6> fuseColumns{startAt(13), startAt(23), startAt(33),
                                                startAt(43), startAt(53), startAt(63)};
// Stored by screen row though read by column: 15, 20, 25 end the first column and 30 starts the
// second. Adding a rating in the middle therefore moves entries across rows. The blanks before a
// star keep the stars of the first column in line.
constexpr std::array<std::array<std::string_view, 6>, 7> fuseRatings{{
    {"1  *", "30", "80", "200", "500", "1600"},
    {"3  *", "35", "90", "225", "600", "2000"},
    {"6  *", "40", "100", "250", "601 *", "2500"},
    {"10 *", "45", "110", "300", "700", "3000"},
    {"15", "50", "125", "350", "800", "4000"},
    {"20", "60", "150", "400", "1000", "5000"},
    {"25", "70", "175", "450", "1200", "6000"},
}};
constexpr int firstFuseRow = 6;
// Seven rows at every second line use rows 6 to 18, which leaves row 21 free for the note on the
// star.
constexpr int fuseRowStep = 2;

void drawFuseSizes(Ui& ui) {
    int row = firstFuseRow;
    for (const auto& ratings : fuseRatings) {
        printCells(ui, row, fuseColumns, ratings);
        row += fuseRowStep;
    }
    ui.screen.printAt(21, 13, "*  Fuse Rating Only.");
}

// Minimum equipment grounding conductor by the rating of the overcurrent device. The
// sizes do not share one alignment, so each carries its own start column.
struct GroundingConductorRow {
    std::string_view rating;
    // The start column is chosen so that the digits line up on the right: "14" at 40 and "8" at 41
    // both end at 41, while "1/0" starts at 40.
    int copperCol;
    std::string_view copper;
    int aluminumCol;
    std::string_view aluminum;
};
// Ratings are right-aligned, so "15" takes columns 13 to 14 and "100" takes 12 to 14.
constexpr ColumnRule ratingColumn = endAt(14);
// Each rating is an upper limit, so a device between two rows takes the larger: 150 amps falls
// under "200", giving copper 6 or aluminum 4. The rows must stay in ascending order to be read
// this way.
constexpr std::array<GroundingConductorRow, 12> equipmentGrounding{{
    {"15", 40, "14", 64, "12"},
    {"20", 40, "12", 64, "10"},
    {"30", 40, "10", 65, "8"},
    {"40", 40, "10", 65, "8"},
    {"60", 40, "10", 65, "8"},
    {"100", 41, "8", 65, "6"},
    {"200", 41, "6", 65, "4"},
    {"300", 41, "4", 65, "2"},
    {"400", 41, "3", 65, "1"},
    {"500", 41, "2", 64, "1/0"},
    {"600", 41, "1", 64, "2/0"},
    {"800", 40, "1/0", 64, "3/0"},
}};
// Twelve rows from here end at row 21; row 9 stays blank below the dashed line.
constexpr int firstEquipmentRow = 10;

void drawEquipmentGrounding(Ui& ui) {
    Screen& s = ui.screen;
    s.printAt(5, 4, "Rating of circuit");
    s.printAt(5, 50, "Size");
    s.printAt(6, 4, "overcurrent device.");
    s.printAt(6, 35, repeated('-', 35));
    s.printAt(7, 4, "Not exceeding (amps).");
    s.printAt(7, 35, "Copper Wire #");
    s.printAt(7, 58, "Alum. Wire #");
    // 78 dashes from column 2 end at column 79, just inside the frame's sides at columns 1 and 80.
    s.printAt(8, 2, repeated('-', 78));
    int row = firstEquipmentRow;
    for (const GroundingConductorRow& g : equipmentGrounding) {
        printCell(ui, row, ratingColumn, g.rating);
        s.printAt(row, g.copperCol, g.copper);
        s.printAt(row, g.aluminumCol, g.aluminum);
        ++row;
    }
}

// Grounding electrode conductor by the largest service-entrance conductor. A size range
// that runs over two rows continues on a row of its own, where the aluminum text moves
// one column right.
struct ElectrodeRow {
    std::string_view copper, aluminum, electrodeCopper, electrodeAluminum;
    // False unless given, so only the second row of a range names it. Such a row leaves both
    // electrode sizes empty.
    bool continuation = false;
};
constexpr ColumnRule serviceCopper = startAt(3), serviceAluminum = startAt(25);
constexpr ColumnRule continuedAluminum = startAt(26);
constexpr ColumnRule electrodeCopper = startAt(53), electrodeAluminum = startAt(72);
// Ten rows make seven ranges, three of them split in two. A continuation must directly follow its
// range, since rows are drawn in array order. Copper of 500 mcm lies in "Over 350 mcm thru 600
// mcm", which gives electrode copper 0 or aluminum 3/0.
constexpr std::array<ElectrodeRow, 10> electrodeConductors{{
    {"2 or Smaller", "0 or Smaller", "8", "6"},
    {"1 or 1/0", "2/0 or 3/0", "6", "4"},
    {"2/0 or 3/0", "4/0 or 250 mcm", "4", "2"},
    {"Over 3/0 thru", "Over 250 mcm", "2", "0"},
    {" 350 mcm", "thru 500 mcm", "", "", true},
    {"Over 350 mcm", "Over 500 mcm", "0", "3/0"},
    {" thru 600 mcm", "thru 900 mcm", "", "", true},
    {"Over 600 mcm", "Over 900 mcm", "2/0", "4/0"},
    {" thru 1100 mcm", "thru 1750 mcm", "", "", true},
    {"Over 1100 mcm", "Over 1750 mcm", "3/0", "250 mcm"},
}};
constexpr int firstElectrodeRow = 12;

void drawElectrodeConductors(Ui& ui) {
    Screen& s = ui.screen;
    s.printAt(4, 4, "Size of Largest Service-Entrance");
    s.printAt(4, 53, "Size of Grounding");
    s.printAt(5, 4, "Conductor or Equivalent Area For");
    s.printAt(5, 57, "Electrode");
    s.printAt(6, 10, "Parallel Conductors");
    s.printAt(6, 57, "Conductor");
    s.printAt(7, 2, repeated('-', 78));
    s.printAt(8, 25, "Aluminum or");
    s.printAt(8, 68, "Aluminum or");
    s.printAt(9, 25, "Copper Clad");
    s.printAt(9, 68, "Copper Clad");
    s.printAt(10, 5, "Copper");
    s.printAt(10, 26, "Aluminum");
    s.printAt(10, 50, "Copper");
    s.printAt(10, 69, "Aluminum");
    s.printAt(11, 2, repeated('-', 78));
    int row = firstElectrodeRow;
    for (const ElectrodeRow& e : electrodeConductors) {
        printCell(ui, row, serviceCopper, e.copper);
        // Only the aluminum text needs a second column rule; the copper text of a continuation
        // carries its shift as a leading blank in the string.
        printCell(ui, row, e.continuation ? continuedAluminum : serviceAluminum, e.aluminum);
        // The electrode sizes already stand on the range's first row, so a continuation leaves
        // those columns untouched.
        if (!e.continuation) {
            printCell(ui, row, electrodeCopper, e.electrodeCopper);
            printCell(ui, row, electrodeAluminum, e.electrodeAluminum);
        }
        ++row;
    }
}

}  // namespace

// The frame has to be drawn before the table runs, because the one-page tables clear and fill only
// its inside. Control comes back when the table returns, and nothing is erased then.
void showReferenceTable(Ui& ui, void (*table)(Ui&)) {
    const ColourScheme& c = ui.scheme;
    ui.textColour();
    ui.screen.clear();
    drawFrame(ui, 1, 1, 25, 80, c.textFore, c.textBack, 1);
    showTitle(ui, "QUICK REFERENCE TABLES");
    if (table) table(ui);
}

void showFuseBreakerSizes(Ui& ui) {
    // The lambda holds ui by reference, which is enough because showSinglePage calls it before
    // returning and does not keep it.
    showSinglePage(ui, "STANDARD FUSE & BREAKER SIZES", "Press Any Key For Menu", [&] { drawFuseSizes(ui); });
}

void showEquipmentGrounding(Ui& ui) {
    showSinglePage(ui, "MINIMUM SIZE EQUIPMENT GROUNDING CONDUCTOR", "Press any key for menu",
                   [&] { drawEquipmentGrounding(ui); });
}

void showElectrodeConductors(Ui& ui) {
    showSinglePage(ui, "GROUNDING ELECTRODE CONDUCTOR FOR AC SYSTEMS", "Press any key for menu",
                   [&] { drawElectrodeConductors(ui); });
}

}  // namespace ampworks
