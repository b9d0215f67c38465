#pragma once

#include <string_view>

// The number a slider's text box commits: the text's leading decimal number (blanks,
// sign, digits, point, exponent; the rest ignored), read the same in every locale and
// never hexadecimal, "inf" or "nan"; a text without one that reads "unlimited" in any
// case is 0. False when neither. A number past the double range is infinite (or 0 for a
// tiny one), so the clamp to the slider's range still holds.
bool read_slider_text(std::string_view text, double& number);
