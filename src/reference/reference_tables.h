#pragma once
#include <string_view>

namespace ampworks {
struct Ui;
// The Reference menu's table screens, chosen by choice code ("43", "45", "46", "48", "49", "411").
void showReferenceTable(Ui& ui, std::string_view choiceCode);
}  // namespace ampworks
