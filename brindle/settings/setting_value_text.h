#pragma once

#include <string>

#include "brindle/api/setting_value.h"

// The text form of a value in the settings files: an int in decimal, a float that
// reads back as the same float, a string quoted, a vec2 as "(vec2 x y)".
std::string setting_value_text(const SettingValue& value);
void append_setting_value_text(std::string& out, const SettingValue& value);
