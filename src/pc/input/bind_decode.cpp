/*
 * Turns a bind's input code into the kind, device and button number that recorded presses are
 * compared with. resolve_button_input interprets the code; what follows admits only keyboard,
 * mouse and gamepad inputs and converts mouse masks.
 */
#include "pc/input/bind_decode.h"

#include <bit>
#include <optional>

#include "brindle/api/input_code.h"
#include "brindle/api/input_code_resolve.h"

namespace {

// A mouse button mask's lowest button as SDL numbers it (bit 0 is button 1).
bool mouse_button_number(std::int32_t mask, std::int32_t& out)
{
    const auto bits = static_cast<std::uint32_t>(mask) & kInputCodeCodeMask;
    if (bits == 0)
        return false;
    // Mask 6 has bits 1 and 2 set; the lower one wins and gives button 2.
    out = std::countr_zero(bits) + 1;
    return true;
}

} // namespace

bool decode_bind(std::int32_t code, DecodedInput& out)
{
    const auto value = static_cast<InputCode>(code);
    const std::optional<ResolvedInput> resolved = resolve_button_input(value);
    if (!resolved)
        return false;
    const std::int32_t kind = resolved->kind;
    const std::int32_t device = resolved->device;
    std::int32_t button = resolved->code;
    if (kind != kInputKindKeyboard && kind != kInputKindMouse && kind != kInputKindGamepad)
        return false;
    // The mask is passed by value, so button can also receive the result.
    if (kind == kInputKindMouse && !mouse_button_number(button, button))
        return false;
    out.kind = static_cast<std::uint8_t>(kind);
    out.device = device;
    out.code = button;
    return true;
}
