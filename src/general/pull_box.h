// SPDX-License-Identifier: MIT
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "ui/calculator_description.h"
#include "ui/form.h"

namespace ampworks {

struct Ui;

// The raceway trade sizes the pull boxes take: 1/2 to 4 inch, the first ten conduit trade
// sizes.
inline constexpr int pullBoxTradeSizes = 10;

struct PullBoxTradeSize {
    float diameter;              // inches
    float sixDiameters;          // the largest raceway of an angle pull
    std::string_view boxLength;  // a straight pull's box length in inches, as shown
};
// Item i (1-based) of the trade sizes; the label is tradeSizeLabel(i).
const PullBoxTradeSize& pullBoxTradeSize(int item);

// Straight pull: the largest raceway in one end of the box, by its item (1 to 10).
struct StraightPullResult {
    std::string_view tradeSize;
    std::string_view boxLength;
};
// The pick list's answer as an item; none on Esc or anything that is not an item.
std::optional<int> parseStraightPull(std::optional<int> item);
StraightPullResult computeStraightPull(int item, Working* working = nullptr);
// The two result lines, centred on rows 20 and 21.
std::array<std::string, 2> straightPullLines(const StraightPullResult& r);

// Angle or U pull: the form's fields, one a trade size, numbered as on screen.
enum class AnglePullField { half = 1, threeQuarter, one, oneQuarter, oneHalf, two, twoHalf, three, threeHalf, four };

struct AnglePullInput {
    std::array<float, pullBoxTradeSizes> quantities{};  // raceways of each size on one side
};
// The side of the square box in inches; none when no raceway is entered.
using AnglePullResult = std::optional<float>;

Form anglePullForm();
std::optional<AnglePullInput> parseAnglePull(const Form& form);
// The sum with its numbers goes into the working when there is one.
AnglePullResult computeAnglePull(const AnglePullInput& in, Working* working = nullptr);
// The result line: the label at row 20, column 22, the figure (" 17 x 17 ", or nothing when
// there is no result) at column 51.
enum class AnglePullFigure { boxSize };
inline constexpr FigureTable<AnglePullFigure, 1> anglePullFigureTable{{
    {.name = "box_size",
     .unit = "inches",
     .label = "Minimum Box Size In Inches :",
     .labelCol = 22,
     .row = 20,
     .col = 51,
     .width = 25},
}};
// The straight pull's figures stand within its two centred lines.
enum class StraightPullFigure { tradeSize, boxLength };
inline constexpr FigureTable<StraightPullFigure, 2> straightPullFigureTable{{
    {.name = "trade_size", .unit = "inches", .column = "trade_size"},
    {.name = "box_length", .unit = "inches"},
}};
extern const CalculatorDescription straightPullDescription, anglePullDescription;
std::string anglePullFigure(const AnglePullResult& r);

void runStraightPull(Ui& ui);
void runAnglePull(Ui& ui);

}  // namespace ampworks
