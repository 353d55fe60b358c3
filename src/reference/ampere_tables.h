// SPDX-License-Identifier: MIT
#pragma once

namespace ampworks {
struct Ui;
// Paged ampere tables drawn inside the reference tables' framed screen; PgUp and PgDn
// page, Esc returns leaving the page on view.
// Resistive loads, single phase and three phase (two pages).
void showKilowattToAmpereTable(Ui& ui);
// Transformer line currents, single and three phase at low and high voltage (four pages).
void showTransformerAmpereTable(Ui& ui);
}  // namespace ampworks
