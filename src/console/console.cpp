// SPDX-License-Identifier: MIT
#include "console/console.h"

namespace ampworks {

std::string screenFileName(int n) {
    std::string digits = std::to_string(n);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    // One x per digit beyond three makes plain byte order follow the numbers: 007, 999, x1000,
    // xx10000.
    return "ampworks-" + std::string(digits.size() - 3, 'x') + digits + ".txt";
}

}  // namespace ampworks
