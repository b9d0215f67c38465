#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "save/game_options.h"
#include "world/game_state/garages.h"
#include "world/game_state/pilot_profile.h"

struct SaveSnapshot;

// The story save text (version 1): a flat run of top-level forms with their comment
// lines, the same bytes for the same snapshot. The in-use flag is not written.
std::string save_serialise(const SaveSnapshot& snapshot);

// The garages form, the ten garage forms and the items in use.
void save_write_garages(std::string& out, const Garages& garages);
// The pilot, records, music, options and buttons forms.
void save_write_pilot(std::string& out, const PilotProfile& profile, const GameOptions& options);

// The value to write for a field the reader would refuse as it is (fitted, from the
// range table), with a line on standard error when the two differ.
std::int64_t save_fit_value(std::string_view form, std::string_view key, std::int64_t value,
                            std::int64_t fitted);

// A number in decimal.
void save_append_int(std::string& out, std::int64_t value);
// " (key N)".
void save_append_int_field(std::string& out, std::string_view key, std::int64_t value);
// " (key true)" or " (key false)".
void save_append_truth_field(std::string& out, std::string_view key, bool value);
// " (key V0 .. V9)".
void save_append_ten_i16(std::string& out, std::string_view key, const std::int16_t* values);

// The written time as "%Y-%m-%dT%H:%M:%SZ" in UTC; a time gmtime cannot break down
// gives the text of time 0.
std::string save_time_text(std::int64_t time);
