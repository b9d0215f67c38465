#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brindle/core/ui_form_factor.h"
#include "brindle/core/ui_layout_object.h"

// One variant of a layout: the variants of a layout share its id and differ in
// resolution or form factor.
struct UiLayout {
    std::int32_t id = 0;
    std::string label;
    std::int32_t width = 0;
    std::int32_t height = 0;
    UiFormFactor form_factor = UiFormFactor::Desktop;
    std::vector<UiLayoutObject> objects;
};
