// SPDX-License-Identifier: MIT
#pragma once
#include <array>
#include <optional>
#include <string>

#include "ui/calculator_description.h"
#include "ui/form.h"

namespace ampworks {

struct Ui;

// The form's fields, numbered as on screen: seven conductor quantities (# 18 to # 6), the
// device straps and five yes/no questions.
enum class BoxFillField {
    quantity18 = 1,
    quantity16,
    quantity14,
    quantity12,
    quantity10,
    quantity8,
    quantity6,
    straps,
    hickeys,
    clamps,
    studs,
    grounding,
    isolated,
};

inline constexpr int boxFillWireSizes = 7;
// Cubic inches per conductor, # 18 to # 6.
extern const std::array<float, boxFillWireSizes> unitConductorVolumes;

struct BoxFillInput {
    std::array<float, boxFillWireSizes> quantities{};  // # 18 to # 6
    float straps = 0;
    // Each 1 for a yes, else 0: however many there are, they count once.
    int hickeys = 0, clamps = 0, studs = 0, grounding = 0, isolated = 0;
};

// Cubic inches.
struct BoxFillResult {
    float largestUnitVolume = 0;  // of the largest size entered, 0 with no conductors
    float conductors = 0;
    float straps = 0;
    float fittings = 0;
    float grounding = 0;
    float minimum = 0;
};

// The calculator's form with every field empty.
Form boxFillForm();
// The form's texts as an input (empty quantities count nothing); none when a yes/no field
// holds anything but y, n or nothing.
std::optional<BoxFillInput> parseBoxFill(const Form& form);
// Each volume with its numbers goes into the working when there is one.
BoxFillResult computeBoxFill(const BoxFillInput& in, Working* working = nullptr);

// The result rows: labels at column 6, figures at column 69 to the frame. The rule is row 20.
enum class BoxFillFigure { conductors, straps, fittings, grounding, minimum };
inline constexpr FigureTable<BoxFillFigure, 5> boxFillFigureTable{{
    {.name = "conductors",
     .unit = "cubic inches",
     .label = "Cubic Inch Volume Required for Size 18 thru 6 Conductors .. :",
     .labelCol = 6,
     .row = 16,
     .col = 69,
     .width = 11},
    {.name = "straps",
     .unit = "cubic inches",
     .label = "Cubic Inch Volume Required for All Device Straps .......... :",
     .labelCol = 6,
     .row = 17,
     .col = 69,
     .width = 11},
    {.name = "fittings",
     .unit = "cubic inches",
     .label = "Cubic Inch Volume Required for All Fittings ............... :",
     .labelCol = 6,
     .row = 18,
     .col = 69,
     .width = 11},
    {.name = "grounding",
     .unit = "cubic inches",
     .label = "Cubic Inch Volume Required for All Grounding Conductors ... :",
     .labelCol = 6,
     .row = 19,
     .col = 69,
     .width = 11},
    {.name = "minimum",
     .unit = "cubic inches",
     .label = "Minimum Cubic Inch Capacity of Device Box To Be Used ...... :",
     .labelCol = 6,
     .row = 21,
     .col = 69,
     .width = 11},
}};
// A figure's value and, withText, the screen's text for it ("###.##").
FigureValue boxFillFigure(const BoxFillResult& r, BoxFillFigure name, bool withText = true);

extern const CalculatorDescription boxFillDescription;

// Device box fill (General menu); returns on Esc.
void runBoxFill(Ui& ui);

}  // namespace ampworks
