// SPDX-License-Identifier: MIT
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/electrical.h"
#include "ui/calculator_description.h"
#include "ui/form.h"
#include "ui/table_layout.h"

namespace ampworks {

struct Ui;

// The grid: 120 quantity boxes numbered column by column, 15 sizes to a column. Groups 0-3
// hold 18 AWG to 4/0 in TW/THW, THWN/THHN, RHW/RHH/USE and XHHW; groups 4-7 the same
// insulations from 250 to 2000 kcmil. A box is named by its field number or its place.
inline constexpr int gridRows = 15;
inline constexpr int gridGroups = 8;
inline constexpr int gridFieldCount = gridRows * gridGroups;

struct GridPlace {
    int group = 0;  // 0..7
    int row = 0;    // 0..14
    friend bool operator==(const GridPlace&, const GridPlace&) = default;
};
struct ScreenPos {
    int row = 0, col = 0;
    friend bool operator==(const ScreenPos&, const ScreenPos&) = default;
};

// Field 1..120 <-> (group, row).
GridPlace gridPlaceOf(int field);
int gridField(GridPlace place);
int gridWireSizeIndex(int field);
InsulationGroup gridAreaTable(int group);
// Thirteen characters, as the result list shows it ("TW, THW      ").
std::string_view gridInsulationName(int group);
// Where the field's edit box begins, and where its size label stands beside the grid.
ScreenPos gridBoxPosition(int field);
ScreenPos gridSizeLabelPosition(int field);
// A size not made in the field's insulation: the box shows " *" and never counts.
bool gridNotAvailable(int field);

// The grid's form: 120 empty boxes, the six not-available ones holding " *".
Form conduitSelectorForm();

struct ConduitInput {
    std::array<int, gridFieldCount> quantities{};  // by field number - 1
};

struct ConduitEntry {
    int field = 0;
    int quantity = 0;
    std::string_view sizeLabel;
    std::string_view insulation;
    float area = 0;  // one conductor, square inches
};

struct ConduitResult {
    std::vector<ConduitEntry> entries;  // in field order
    int conductorCount = 0;             // up to 114 boxes x 999: more than 16 bits
    float totalArea = 0;
    std::optional<int> tradeSize;  // none: too large for one conduit
    float conduitArea = 0;         // of the trade size, when there is one
    float percentFill = 0;
};

// The grid's quantities; none when no box holds a quantity above 0.
std::optional<ConduitInput> parseConduit(const Form& form);
// Each conductor's area, the sum and each trade size tried go into the working when there is one.
ConduitResult computeConduit(const ConduitInput& in, Working* working = nullptr);

// The result screen's texts: one line per entry (listed through the picture for up to eight
// entries, as scrolling lines beyond that), then the summary lines at their places.
inline constexpr int listedEntriesMax = 8;
std::vector<std::string> conduitEntryLines(const ConduitResult& r);
// The heading over the entries, at row 5, column 8; the entries start at row 7, column 2.
extern const char* const conduitListHeading;
std::vector<PlacedText> conduitSummary(const ConduitResult& r);
// The figures; the areas and the fill are the summary lines at their places.
enum class ConduitFigure { conductorCount, totalArea, tradeSize, conduitArea, percentFill };
inline constexpr FigureTable<ConduitFigure, 5> conduitFigureTable{{
    {.name = "conductor_count"},
    {.name = "total_area", .unit = "square inches", .row = 17, .col = 10},
    {.name = "trade_size", .unit = "inches", .column = "trade_size"},
    {.name = "conduit_area", .unit = "square inches", .row = 18, .col = 10},
    {.name = "percent_fill", .unit = "percent", .row = 19, .col = 10},
}};
inline constexpr int conduitHeadingRow = 5, conduitHeadingCol = 8, conduitEntryRow = 7, conduitEntryCol = 2;
extern const CalculatorDescription conduitDescription;

// The conduit selector (Pipe & Wire menu); returns on Esc.
void runConduitSelector(Ui& ui);

}  // namespace ampworks
