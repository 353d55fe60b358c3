// SPDX-License-Identifier: MIT
#include "reference/underground_cover.h"

#include <array>
#include <string_view>

#include "console/key.h"
#include "ui/table_layout.h"
#include "ui/screen_helpers.h"
#include "ui/ui.h"

namespace ampworks {

namespace {

// Column headings, rows 2 to 11: five barred cells and a last open one.
struct HeadingColumn {
    // Columns count from 1, and the text of a barred cell runs from start up to the column before
    // the bar. For {3, 13} that is ten characters in columns 3 to 12, with the bar in column 13.
    int start;
    int bar;  // 0: no bar
};
constexpr std::array<HeadingColumn, 6> headingColumns{{{3, 13}, {15, 26}, {28, 36}, {38, 49}, {51, 63}, {65, 0}}};
// Cell i of each line goes with headingColumns[i]. Empty cells still matter, because they are
// padded with blanks and keep the vertical bars unbroken. No text may be longer than bar - start:
// "Prot. & Max." fills its twelve columns exactly.
constexpr std::array<std::array<std::string_view, 6>, 10> headings{{
    {"", "", "", "Rigid", "", "Ccts for Ctrl."},
    {"", "", "", "Nonmetalic", "Residential", "Of Irrigation"},
    {"Location", "", "", "Conduit", "Branch Ccts", "And Landscape"},
    {"Of Wiring", "", "", "Approved", "Rated 120v", "Lights At Not"},
    {"Method Or", "", "", "For Direct", "Or less", "More than 30v"},
    {"Circuit", "", "", "Burial W/O", "With GFI", "Installed as"},
    {"", "Direct", "GRC", "Concrete", "Prot. & Max.", "UF Or Other"},
    {"Press", "Burial", "Or", "Encasement", "Overcurrent", "Identified"},
    {"Spacebar", "Cables Or", "IMC", "Or Other", "Protection", "Cable Or"},
    {"For Help", "Conductors", "Conduit", "Raceways", "Of 20 Amps", "Raceway"},
}};
// Ten heading lines from here end on row 11, just above the rule that drawCoverTable() prints on
// row 12.
constexpr int firstHeadingRow = 2;

// Depths in inches ("), by location 1 to 8 and wiring method. The two-option cells of
// location 4 are wider and start two columns early.
constexpr std::array<int, 5> depthColumns{18, 30, 41, 54, 69};
constexpr std::array<int, 5> wideDepthColumns{18, 30, 41, 52, 67};
// The reference lets a row pick its own set of columns, with the usual set as the default. It must
// refer to an array that outlives the row, as the two constants above do.
struct CoverRow {
    std::string_view location;
    std::array<std::string_view, 5> depths;
    const std::array<int, 5>& columns = depthColumns;
};
constexpr std::array<CoverRow, 8> coverDepths{{
    {"1", {"24\"", "6\"", "18\"", "12\"", "6\""}},
    {"2", {"18\"", "6\"", "12\"", "6\"", "6\""}},
    {"3", {"0 * ", "0", "0", "0 *", "0 *"}},
    {"4", {"18\"", "4\"", "4\"", "6@ or 4#", "6@ or 4#"}, wideDepthColumns},
    {"5", {"24\"", "24\"", "24\"", "24\"", "24\""}},
    {"6", {"18\"", "18\"", "18\"", "12\"", "18\""}},
    {"7", {"18\"", "18\"", "18\"", "18\"", "18\""}},
    {"8", {"2\" *", "2\"", "2\"", "2\" *", "2\" *"}},
}};
// The eight rows fill 13 to 20, which leaves row 21 blank above the legend on row 22.
constexpr int firstCoverRow = 13;
constexpr int locationColumn = 6;

struct LocationNote {
    std::string_view number;  // empty on a continuation row
    std::string_view text;
};
// A note that needs more lines continues in entries with an empty number. The fourteen entries
// take rows 7 to 20, so there is room for two more before the divider on row 23.
constexpr std::array<LocationNote, 14> locationNotes{{
    {"1", "All locations not specified below."},
    {"2", "In trench below 2 inch thick concrete or equivalent."},
    {"3", "Under a building."},
    {"4", "Under minimum of 4 inch thick concrete exterior slab"},
    {"", "with no vehicular traffic and the slab extended not"},
    {"", "less than 6 inches beyond the underground installation."},
    {"5", "Under streets, highways, roads, alleys, driveways,"},
    {"", "and parking lots."},
    {"6", "One and two family dwelling driveways and parking areas,"},
    {"", "and used for no other purpose."},
    {"7", "In or under airport runways including adjacent areas"},
    {"", "where tresspassing is prohibited."},
    {"8", "In solid rock where covered by a minimum of 2 inches"},
    {"", "of concrete extending down to rock."},
}};
constexpr int firstNoteRow = 7;

// Both pages begin here. The text colour is set again after the frame, so what a page prints next
// does not depend on the colour drawFrame() leaves.
void startPage(Ui& ui) {
    ui.textColour();
    ui.screen.clear();
    drawFrame(ui, 1, 1, 25, 80, ui.scheme.textFore, ui.scheme.textBack, 0);
    ui.textColour();
}

void drawCoverTable(Ui& ui) {
    Screen& s = ui.screen;
    startPage(ui);
    int row = firstHeadingRow;
    for (const auto& cells : headings) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const HeadingColumn& h = headingColumns[i];
            std::string cell(cells[i]);
            if (h.bar != 0) {
                // Pads a short text and would cut a long one, so the bar lands in its column
                // either way.
                cell.resize(std::size_t(h.bar - h.start), ' ');
                cell += '|';
            }
            s.printAt(row, h.start, cell);
        }
        ++row;
    }
    s.printAt(12, 3, repeated('-', 76));
    row = firstCoverRow;
    for (const CoverRow& r : coverDepths) {
        s.printAt(row, locationColumn, r.location);
        for (std::size_t i = 0; i < r.depths.size(); ++i) s.printAt(row, r.columns[i], r.depths[i]);
        ++row;
    }
    centreLine(ui, 22, "* (in raceway only.)         @ (direct burial)         # (in raceway)");
    printDividerRow(ui, 23);
    showHint(ui, "Press ESC For Menu         Space Bar For Help");
}

void drawHelpPage(Ui& ui) {
    Screen& s = ui.screen;
    startPage(ui);
    s.printAt(4, 3, "Location #:");
    s.printAt(4, 20, "Location Of Wiring Method or Circuit:");
    s.printAt(5, 2, repeated('-', 78));
    int row = firstNoteRow;
    for (const LocationNote& n : locationNotes) {
        if (!n.number.empty()) {
            s.printAt(row, 12, n.number);
            // The dots start in the column right after the number, so a number of two digits would
            // lose its second one.
            s.printAt(row, 13, " .....");
        }
        s.printAt(row, 20, n.text);
        ++row;
    }
    printDividerRow(ui, 23);
    showHint(ui, "Press Any Key To Return");
}

}  // namespace

// Nothing here restores the menu's picture. The caller has to redraw after Esc.
void showUndergroundCover(Ui& ui) {
    drawCoverTable(ui);
    for (;;) {
        // The whole key: Alt+D has the code of the space bar.
        const Key key = ui.readKey();
        if (key == ordinaryKey(keys::esc)) return;
        if (key != ordinaryKey(keys::space)) continue;
        drawHelpPage(ui);
        waitKey(ui);
        // The help page cleared the screen, so the table is drawn again in full. Esc on the help
        // page therefore leads back here and not to the menu.
        drawCoverTable(ui);
    }
}

}  // namespace ampworks
