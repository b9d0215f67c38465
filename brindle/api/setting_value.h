#pragma once

#include <cstdint>
#include <string>
#include <variant>

// Two floats, x then y.
struct SettingVec2 {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const SettingVec2&, const SettingVec2&) = default;
};

// The kind numbers are part of the settings file format and of every reader.
enum class SettingValueKind : std::uint8_t { Int = 0, Float = 1, String = 2, Vec2 = 3 };

// A setting's typed value; a default-made value is the int 0.
struct SettingValue {
    std::variant<std::int32_t, float, std::string, SettingVec2> value;

    SettingValueKind kind() const { return static_cast<SettingValueKind>(value.index()); }
    friend bool operator==(const SettingValue&, const SettingValue&) = default;
};
