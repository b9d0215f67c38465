/*
 * Splits a bind's input code into kind, device and button. An encoded code carries the three in
 * its own fields, other numbers go through the legacy table, and a mouse mask becomes a button
 * number. The result is written only after the checks pass, so a refused code leaves out as it
 * was.
 */
#include "pc/bind_decode.h"

#include <bit>
#include <optional>

#include "brindle/input/input_code.h"
#include "brindle/input/legacy_input_table.h"

namespace {

// A mouse button mask's lowest button as SDL numbers it (bit 0 is button 1).
bool mouse_button_number(std::int32_t mask, std::int32_t& out)
{
    const auto bits = static_cast<std::uint32_t>(mask) & kInputCodeCodeMask;
    if (bits == 0)
        return false;
    // Mask 4 has two trailing zero bits and gives button 3.
    out = std::countr_zero(bits) + 1;
    return true;
}

} // namespace

bool decode_bind(std::int32_t code, DecodedInput& out)
{
    const auto value = static_cast<InputCode>(code);
    std::int32_t kind = 0;
    // The legacy branch sets no device, so such a bind stays open to any.
    std::int32_t device = kAnyInputDevice;
    std::int32_t button = 0;
    if (input_code_is_encoded(value)) {
        kind = input_code_kind(value);
        device = input_code_device(value);
        button = input_code_code(value);
    } else {
        const std::optional<ResolvedInput> legacy = find_legacy_input(value);
        if (!legacy)
            return false;
        kind = legacy->kind;
        button = legacy->code;
    }
    if (kind != kInputKindKeyboard && kind != kInputKindMouse && kind != kInputKindGamepad)
        return false;
    if (kind == kInputKindMouse && !mouse_button_number(button, button))
        return false;
    out.kind = static_cast<std::uint8_t>(kind);
    out.device = device;
    out.code = button;
    return true;
}
