// SPDX-License-Identifier: MIT
#pragma once

namespace ampworks {

// The tables as the working names them when it quotes a value from one; those with a
// Reference screen of their own carry that screen's name.
inline constexpr const char* conductorResistanceTable = "Conductor Resistance";
inline constexpr const char* conductorAmpacityTable = "Table 310-16 Ampacities";
inline constexpr const char* ambientCorrectionTable = "Ambient Temperature Correction Factors";
inline constexpr const char* conductorAreaTable = "Conductor Areas";
inline constexpr const char* conduitAreaTable = "Conduit Areas";
inline constexpr const char* motorCurrentTable = "Single-Phase Motor Full-Load Current";
inline constexpr const char* powerFactorTable = "Power-Factor Multipliers";
inline constexpr const char* devicePercentTable = "Overcurrent Device Percent of Full-Load Current";
inline constexpr const char* standardSizesTable = "Standard Fuse & Breaker Sizes";
inline constexpr const char* conductorVolumeTable = "Volume Allowance Per Conductor";
inline constexpr const char* pullBoxSizesTable = "Pull Box Trade Sizes";

}  // namespace ampworks
