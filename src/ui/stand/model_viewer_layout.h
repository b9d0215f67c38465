#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

struct ModelStand;
struct Ui;

// A stand screen's start: the per-screen reset, then the model viewer layout's tables, and
// on the first good read the manifest, fighter table and machine textures. A failure prints
// one line and leaves the stand empty for the run. A place of 7 or more is place 0.
void read_model_viewer_layout(Ui& ui, ModelStand& stand, unsigned int place);
// Values start .. start + 35 of the table; false after the message when it is missing or short.
bool read_model_viewer_floats(Ui& ui, std::string_view table, std::array<float, 36>& out, std::size_t start);
// Every value of the table truncated toward zero; false after the message when it is missing
// or empty.
bool read_model_viewer_ints(Ui& ui, std::string_view table, std::vector<std::int32_t>& out);
