#pragma once
#include <optional>
#include <string>

namespace ampworks {

struct Ui;

// The choosers of the pipe and wire selector and the motor calculator. Each shows a pick list
// with its top-left border corner at (row, col) (0 centres that axis) and removes it again.
// Esc gives no choice: a caller then shows an empty text and code 0 and keeps its other values.

struct AmbientChoice {
    int upperBound;    // degrees C
    std::string text;  // "21-25°C  =   70-77°F"
    int range;         // 1..10
};
std::optional<AmbientChoice> selectAmbientTemperature(Ui& ui, int row, int col);

struct CircuitChoice {
    float derating;  // conductor derating factor
    std::string text;
    int code;        // 1..6
    int conductors;  // wires of the circuit
};
std::optional<CircuitChoice> selectCircuitType(Ui& ui, int row, int col);

struct WireTypeChoice {
    int rating;        // 75 or 90 degrees C
    int code;          // 1..6
    std::string text;  // "THW  Copper"
};
std::optional<WireTypeChoice> selectWireType(Ui& ui, int row, int col);

}  // namespace ampworks
