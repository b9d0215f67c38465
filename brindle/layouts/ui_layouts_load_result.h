#pragma once

#include <vector>

#include "brindle/core/ui_layout_variant.h"
#include "brindle/layouts/ui_layout_diagnostic.h"

// What reading a layouts text gives: ok unless it did not parse, had no root or raised
// an error; the variants in file order, duplicates included.
struct UiLayoutsLoadResult {
    bool ok = false;
    std::vector<UiLayout> layouts;
    std::vector<UiLayoutDiagnostic> diagnostics;
};
