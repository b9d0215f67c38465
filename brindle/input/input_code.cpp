/*
 * Packs kind, device and code into one flagged integer and takes the device back out. The flag
 * marks a value as encoded.
 */
#include "brindle/api/input_code.h"

namespace {

InputCode device_bits(std::int32_t device)
{
    // The mask cuts off device bits beyond the field, so they can't spill into the others.
    return (static_cast<InputCode>(device) << kInputCodeDeviceShift) & kInputCodeDeviceBits;
}

} // namespace

InputCode make_input_code(std::int32_t kind, std::int32_t device, std::int32_t code)
{
    return kInputCodeEncodedFlag | static_cast<InputCode>(kind) << kInputCodeKindShift | device_bits(device) |
           (static_cast<InputCode>(code) & kInputCodeCodeMask);
}

InputCode make_stick_code(std::int32_t kind, std::int32_t device, std::int32_t x_index, std::int32_t y_index)
{
    // The x index fills the low byte and y the next: 2 and 3 give 2 | 3 << 8, or 770.
    return kInputCodeEncodedFlag | static_cast<InputCode>(kind) << kInputCodeKindShift | device_bits(device) |
           (static_cast<InputCode>(y_index) & kInputCodeStickIndexMask) << 8 |
           (static_cast<InputCode>(x_index) & kInputCodeStickIndexMask);
}

std::int32_t input_code_device(InputCode value)
{
    const auto index = static_cast<std::int32_t>((value & kInputCodeDeviceBits) >> kInputCodeDeviceShift);
    return index == kInputCodeAnyDeviceIndex ? kAnyInputDevice : index;
}
