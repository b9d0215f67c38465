/*
 * Builds the pick lists for binding, one per kind, pairing each input number with its name. Each
 * list sits in a function-local static, so callers share one copy and may keep the reference.
 */
#include "brindle/input/bindable_inputs.h"

#include "brindle/input/input_names.h"
#include "brindle/input/legacy_input_table.h"

namespace {

// Both axis lists run over numbers 0 to 2; the kind passed to gamepad_input_name tells a 1D input
// from a 2D one with the same number.
constexpr std::uint32_t kAxisInputCount = 3;

std::vector<BindableInput> axis_list(std::int32_t kind)
{
    std::vector<BindableInput> list;
    list.reserve(kAxisInputCount);
    for (std::uint32_t n = 0; n < kAxisInputCount; ++n)
        list.push_back({static_cast<std::int32_t>(n), gamepad_input_name(kind, n)});
    return list;
}

std::vector<BindableInput> button_list()
{
    std::vector<BindableInput> list;
    list.reserve(kLegacyInputCount);
    for (std::uint32_t n = 0; n < kLegacyInputCount; ++n)
        list.push_back({static_cast<std::int32_t>(n), button_input_name(n)});
    return list;
}

} // namespace

const std::vector<BindableInput>& bindable_inputs(std::int32_t kind)
{
    if (kind == static_cast<std::int32_t>(BindKind::Axis1d)) {
        static const std::vector<BindableInput> axes_1d = axis_list(kind);
        return axes_1d;
    }
    if (kind == static_cast<std::int32_t>(BindKind::Axis2d)) {
        static const std::vector<BindableInput> axes_2d = axis_list(kind);
        return axes_2d;
    }
    // An unknown kind lands here and gets buttons, whereas the edits in binds_profile_edits treat
    // it as Axis2d.
    static const std::vector<BindableInput> buttons = button_list();
    return buttons;
}
