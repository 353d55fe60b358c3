// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string>
#include <vector>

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
// The list's items, and what item k (1-based) gives; none outside the list.
std::vector<std::string> ambientItems();
std::optional<AmbientChoice> ambientChoice(int k);

struct CircuitChoice {
    float derating;  // conductor derating factor
    std::string text;
    int code;        // 1..6
    int conductors;  // wires of the circuit
};
std::optional<CircuitChoice> selectCircuitType(Ui& ui, int row, int col);
std::vector<std::string> circuitItems();
std::optional<CircuitChoice> circuitChoice(int k);

struct WireTypeChoice {
    int rating;        // 75 or 90 degrees C
    int code;          // 1..6
    std::string text;  // "THW  Copper"
};
std::optional<WireTypeChoice> selectWireType(Ui& ui, int row, int col);
std::vector<std::string> wireTypeItems();
std::optional<WireTypeChoice> wireTypeChoice(int k);

}  // namespace ampworks
