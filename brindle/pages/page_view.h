#pragma once

#include <cstddef>
#include <cstdint>

#include "brindle/core/page_action.h"
#include "brindle/core/widget.h"

// What a build returns; the lists stay the page's until its next build.
struct PageView {
    std::uint32_t layout_id = 0; // 0: the registered one
    const Widget* widgets = nullptr;
    std::size_t widget_count = 0;
    const PageAction* actions = nullptr; // run once, in order, right after the build
    std::size_t action_count = 0;
    std::uint32_t default_focus = 0; // widget id, 0 none
};
