#pragma once

#include <cstdint>

// One physical input (a key, a mouse button or the wheel, the pointer, a gamepad button,
// axis or axis pair) as a 32-bit number. A value with the encoded flag holds kind, device
// and code; a value without it is a legacy input number (legacy_input_table.h), whose
// meaning depends on the list the bind sits in.
using InputCode = std::uint32_t;

inline constexpr InputCode kInputCodeEncodedFlag = 0x20000000u;
inline constexpr int kInputCodeKindShift = 26;
inline constexpr InputCode kInputCodeKindMask = 7u;
inline constexpr int kInputCodeDeviceShift = 16;
inline constexpr InputCode kInputCodeDeviceBits = 0x03FF0000u;
inline constexpr InputCode kInputCodeCodeMask = 0xFFFFu;
inline constexpr InputCode kInputCodeStickIndexMask = 0xFFu;
// The device index that means any device of the kind.
inline constexpr std::int32_t kInputCodeAnyDeviceIndex = 0x3FF;
// What decoding gives for the any-device index.
inline constexpr std::int32_t kAnyInputDevice = -1;

// Device kinds; 3 to 7 name nothing.
inline constexpr std::int32_t kInputKindKeyboard = 0;
inline constexpr std::int32_t kInputKindMouse = 1;
inline constexpr std::int32_t kInputKindGamepad = 2;

// Device -1 gives the any-device index; a device is cut to its low 10 bits. The kind is
// not masked: callers pass 0, 1 or 2.
InputCode make_input_code(std::int32_t kind, std::int32_t device, std::int32_t code);
// The same with a stick's x axis index in bits 0-7 and its y axis index in bits 8-15.
InputCode make_stick_code(std::int32_t kind, std::int32_t device, std::int32_t x_index, std::int32_t y_index);

inline bool input_code_is_encoded(InputCode value)
{
    return (value & kInputCodeEncodedFlag) != 0;
}
inline std::int32_t input_code_kind(InputCode value)
{
    return static_cast<std::int32_t>((value >> kInputCodeKindShift) & kInputCodeKindMask);
}
// The device index, or kAnyInputDevice for the any-device index.
std::int32_t input_code_device(InputCode value);
inline std::int32_t input_code_code(InputCode value)
{
    return static_cast<std::int32_t>(value & kInputCodeCodeMask);
}
inline std::int32_t input_code_stick_x(InputCode value)
{
    return static_cast<std::int32_t>(value & kInputCodeStickIndexMask);
}
inline std::int32_t input_code_stick_y(InputCode value)
{
    return static_cast<std::int32_t>((value >> 8) & kInputCodeStickIndexMask);
}
