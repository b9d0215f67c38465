// Stand-ins for the device operations the local players call: device detection and
// the held-button test. They go when the input sources and the snapshot land.

#include "brindle/brindle_context.h"

bool BrindleContext::detect_input_sources()
{
    detected_sources = {{kInputSourceKeyboard, 0}, {kInputSourceMouse, 0}};
    return true;
}

bool BrindleContext::input_down(std::int32_t, std::int32_t, std::int32_t) const
{
    return false;
}
