#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/pads/pad_calibration_record.h"
#include "pc/pads/pad_calibration_store.h"
#include "pc/settings/pc_setting_keys.h"

struct BrindleHandle;

// Letters, digits, "-" and "." kept; every other byte becomes "_".
std::string key_safe_text(const char* text);
// The candidates from a pad's GUID text, serial and device path (empty when unknown).
std::vector<std::string> pad_identity_candidates(const std::string& guid, const std::string& serial,
                                                 const std::string& path);
// The pad's candidates, asked of SDL once per device id and then served from the cache.
const std::vector<std::string>& pad_identity(PadCalibrationStore& store, std::uint32_t device_id);
// The record stored under the pad's first matching candidate, or null.
const PadCalibration* pad_calibration_for(PadCalibrationStore& store, std::uint32_t device_id);

// A raw stick reading mapped through one axis's centre, minimum and maximum.
std::int32_t calibrate_stick_axis(const std::int32_t* triple, std::int32_t raw);
// A raw trigger reading (0 left, 1 right) mapped from rest to full; raw when rest >= full.
std::int32_t calibrate_trigger(const PadCalibration& record, std::int32_t trigger, std::int32_t raw);

// True when every stick axis has minimum < centre < maximum and every trigger rest < full.
bool pad_calibration_valid(const PadCalibration& record);
// The setting's text: twelve stick values, then rest and full of each trigger.
std::string pad_calibration_text(const PadCalibration& record);
// The record of a setting's text; none for fewer than 16 numbers or an invalid record.
std::optional<PadCalibration> parse_pad_calibration(const std::string& text);

// Rebuilds the store from the top-level settings; empties the identity cache.
void load_pad_calibration(PadCalibrationStore& store, BrindleHandle& framework);
// Stores the record under the pad's identity, or with none forgets every key of that identity,
// and writes the top-level settings. False, nothing changed, for a record that loading
// would refuse.
bool save_pad_calibration(PadCalibrationStore& store, BrindleHandle& framework, std::uint32_t device_id,
                          const std::optional<PadCalibration>& record);
