#pragma once

#include <cstdint>
#include <vector>

#include "brindle/input/bind_kind.h"
#include "brindle/input/bindable_input.h"

// The inputs offered for a bind of that kind: the three triggers and wheel for 1D, the
// two sticks and the pointer for 2D, else the 132 legacy buttons. Built on first use and
// kept unchanged for the run; main thread only.
const std::vector<BindableInput>& bindable_inputs(std::int32_t kind);
inline const std::vector<BindableInput>& bindable_inputs(BindKind kind)
{
    return bindable_inputs(static_cast<std::int32_t>(kind));
}
