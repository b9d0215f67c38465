#pragma once

#include <cstdint>
#include <string>
#include <variant>

// A setting's typed value. The kind numbers are part of the settings file format.
struct SettingVec2 {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const SettingVec2&, const SettingVec2&) = default;
};

enum class SettingKind : std::uint8_t { Int = 0, Float = 1, String = 2, Vec2 = 3 };

struct SettingValue {
    std::variant<std::int32_t, float, std::string, SettingVec2> value;

    SettingKind kind() const { return static_cast<SettingKind>(value.index()); }
    friend bool operator==(const SettingValue&, const SettingValue&) = default;
};
