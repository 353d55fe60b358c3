// SPDX-License-Identifier: MIT
#include "pipewire/trade_size_working.h"

#include <string>

#include "tables/electrical.h"
#include "tables/table_names.h"

namespace ampworks {

// Takes the fill fraction and area limit for n conductors from conduitFill and words them as the
// rule. The size itself is not chosen here: selected brings the answer, and the text is built
// around it.
void explainTradeSize(Working& working, int n, float totalArea, std::optional<int> selected) {
    const ConduitFill fill = conduitFill(n);
    const std::string percent = valueText(fill.fraction * 100.0f) + " %";
    working.rule(std::string(n == 1 ? "One conductor" : std::to_string(n) + " conductors") + " may fill " + percent +
                 " of a conduit's area: the first trade size whose area x " + percent + " holds " +
                 valueText(totalArea) + " square inches.");
    // Past the limit no size is listed, as none could hold the conductors.
    if (totalArea > fill.limit) {
        working.rule(valueText(totalArea) + " square inches is more than the largest conduit takes (" +
                     valueText(fill.limit) + "): no conduit is large enough.");
        return;
    }
    for (int i = 1; i <= tradeSizeCount; ++i) {
        const float area = tradeSizeArea(i);
        const float allowance = area * fill.fraction;
        // The answer passed in decides this, not a new comparison of allowance with totalArea, so
        // the list stops at the size the caller reports.
        const bool holds = selected && *selected == i;
        working.candidate(std::string(tradeSizeLabel(i)) + " inch: " + valueText(area) + " x " +
                              valueText(fill.fraction) + " = " + valueText(allowance) + " square inches" +
                              (holds ? ", holds " : ", less than ") + valueText(totalArea),
                          area, "square inches", conduitAreaTable);
        if (holds) return;
    }
    // Reached when the area is within the limit but selected names none of the sizes listed.
    working.rule("No trade size holds " + valueText(totalArea) + " square inches: no conduit is large enough.");
}

}  // namespace ampworks
