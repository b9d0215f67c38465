/*
 * Resolves a stored input value into kind, device and code. Encoded values are unpacked directly;
 * plain numbers are older values, looked up per function, and come back as nothing when unknown.
 * The same plain number differs by function: 2 is the mouse wheel for a 1D axis but the pointer
 * for a stick.
 */
#include "brindle/api/input_code_resolve.h"

#include <SDL3/SDL.h>

#include "brindle/input/legacy_input_table.h"

namespace {

constexpr std::int32_t kLegacyLeftTrigger = 4;
constexpr std::int32_t kLegacyRightTrigger = 5;
constexpr std::int32_t kResolveMouseWheelCode = 0;
// Pairs are packed as make_stick_code does, x low and y shifted by 8. The left stick and the
// pointer are both 256, so only the kind tells them apart.
constexpr std::int32_t kLeftStickPair = 0 | 1 << 8;
constexpr std::int32_t kRightStickPair = 2 | 3 << 8;
constexpr std::int32_t kPointerPair = 0 | 1 << 8;

// Stops the build if these numbers ever drift from SDL's axis values.
static_assert(kLegacyLeftTrigger == SDL_GAMEPAD_AXIS_LEFT_TRIGGER);
static_assert(kLegacyRightTrigger == SDL_GAMEPAD_AXIS_RIGHT_TRIGGER);
static_assert(kLeftStickPair == (SDL_GAMEPAD_AXIS_LEFTX | SDL_GAMEPAD_AXIS_LEFTY << 8));
static_assert(kRightStickPair == (SDL_GAMEPAD_AXIS_RIGHTX | SDL_GAMEPAD_AXIS_RIGHTY << 8));

ResolvedInput decode(InputCode value)
{
    // The kind is passed on unchecked, so callers must look at it before using the code.
    return ResolvedInput{input_code_kind(value), input_code_device(value), input_code_code(value)};
}

} // namespace

std::optional<ResolvedInput> resolve_button_input(InputCode value)
{
    if (input_code_is_encoded(value))
        return decode(value);
    return find_legacy_input(value);
}

std::optional<ResolvedInput> resolve_axis_1d_input(InputCode value)
{
    if (input_code_is_encoded(value))
        return decode(value);
    switch (value) {
    case 0:
        return ResolvedInput{kInputKindGamepad, kAnyInputDevice, kLegacyLeftTrigger};
    case 1:
        return ResolvedInput{kInputKindGamepad, kAnyInputDevice, kLegacyRightTrigger};
    case 2:
        return ResolvedInput{kInputKindMouse, kAnyInputDevice, kResolveMouseWheelCode};
    default:
        return std::nullopt;
    }
}

std::optional<ResolvedInput> resolve_stick_input(InputCode value)
{
    if (input_code_is_encoded(value))
        return decode(value);
    switch (value) {
    case 0:
        return ResolvedInput{kInputKindGamepad, kAnyInputDevice, kLeftStickPair};
    case 1:
        return ResolvedInput{kInputKindGamepad, kAnyInputDevice, kRightStickPair};
    case 2:
        return ResolvedInput{kInputKindMouse, kAnyInputDevice, kPointerPair};
    default:
        return std::nullopt;
    }
}
