#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The debug windows' numbers, written as printf writes "%d" and "%.3f" in the C locale:
// with a table of floats in view printf took more of the frame than drawing the text.
// Room for any one number: a 64-bit decimal, or a float in fixed notation with three
// decimals (39 digits before the point at most).
inline constexpr std::size_t kDebugNumberRoom = 64;
// Into `out`, which has room for one number; the end of what was written.
char* write_decimal(char* out, std::int64_t value);
char* write_fixed3(char* out, float value);
// Appended to a line the caller reuses.
void append_decimal(std::string& line, std::int64_t value);
void append_fixed3(std::string& line, float value);
// The line as one ImGui text item, drawn as ImGui::Text draws its formatted text.
void debug_line_text(const std::string& line);
