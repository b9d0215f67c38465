#pragma once

#include <cstdint>
#include <string>

// The debug windows' numbers, written as printf writes "%d" and "%.3f" in the C locale,
// appended to a line the caller reuses: with a table of floats in view printf took more
// of the frame than drawing the text.
void append_decimal(std::string& line, std::int64_t value);
void append_fixed3(std::string& line, float value);
// The line as one ImGui text item, drawn as ImGui::Text draws its formatted text.
void debug_line_text(const std::string& line);
