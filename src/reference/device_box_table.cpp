// SPDX-License-Identifier: MIT
#include "reference/device_box_table.h"

#include <array>
#include <string_view>

#include "reference/box_pair_table.h"
#include "ui/screen_helpers.h"
#include "ui/ui.h"

namespace ampworks {

namespace {

// Holds the metal box capacities and their column layout, and hands both to showBoxPairTable,
// which draws them and calls back into drawHeadings. The list runs down the left half and goes on
// at the top of the right, from the 2 1/4 deep device box to the 2 1/2 one, so an inserted box
// shifts the pairs after it.
constexpr std::array<BoxPair, 12> boxes{{
    {"4 x 1 1/4 Round or Oct.", "12.5", "3 x 2 x 2 1/2 Device", "12.5"},
    {"4 x 1 1/2 Round or Oct.", "15.5", "3 x 2 x 2 3/4 Device", "14.0"},
    {"4 x 2 1/8 Round or Oct.", "21.5", "3 x 2 x 3 1/2 Device", "18.0"},
    {"4 x 1 1/4 Square", "18.0", "4 x 2 1/8 x 1 1/2 Device", "10.3"},
    {"4 x 1 1/2 Square", "21.0", "4 x 2 1/8 x 1 7/8 Device", "13.0"},
    {"4 x 2 1/8 Square", "30.3", "4 x 2 1/8 x 2 1/8 Device", "14.5"},
    {"4 11/16 x 1 1/4 Square", "25.5", "3 3/4 x 2 x 2 1/2 Masonry", "14.0"},
    {"4 11/16 x 1 1/2 Square", "29.5", "3 3/4 x 2 x 3 1/2 Masonry", "21.0"},
    {"4 11/16 x 2 1/8 Square", "42.0", "FS 1 3/4 single cover/gang", "13.5"},
    {"3 x 2 x 1 1/2 Device", "7.5", "FD 2 3/8 single cover/gang", "18.0"},
    {"3 x 2 x 2 Device", "10.0", "FS 1 3/4 multi cover/gang", "18.0"},
    {"3 x 2 x 2 1/4 Device", "10.5", "FD 2 3/8 multi cover/gang", "24.0"},
}};

constexpr int lineStart = 4;

// Each rule of 33 dashes spans one half, columns 4 to 36 and 45 to 77, ending where "Inches" ends.
void drawHeadings(Ui& ui) {
    TextLine(lineStart).put(startAt(31), "Cubic").put(startAt(72), "Cubic").print(ui, 5);
    TextLine(lineStart)
        .put(startAt(4), "Metal Device Box Type:")
        .put(startAt(31), "Inches")
        .put(startAt(45), "Metal Device Box Type:")
        .put(startAt(72), "Inches")
        .print(ui, 6);
    TextLine(lineStart).put(startAt(4), repeated('-', 33)).put(startAt(45), repeated('-', 33)).print(ui, 7);
}

// Figures are set by their last column because all carry one decimal: "7.5" and "12.5" both end at
// 34, so the points line up. Twelve pairs from row 9 fill rows 9 to 20.
constexpr BoxPairLayout layout{.title = "DEVICE BOX CAPACITIES",
                               .hint = "Press any key to Return",
                               .lineStart = lineStart,
                               .leftBox = startAt(4),
                               .leftFigure = endAt(34),
                               .rightBox = startAt(45),
                               .rightFigure = endAt(77),
                               .firstRow = 9,
                               .drawHeadings = drawHeadings};

}  // namespace

void showDeviceBoxTable(Ui& ui) { showBoxPairTable(ui, layout, boxes); }

}  // namespace ampworks
