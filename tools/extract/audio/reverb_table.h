#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "setup/extract_run.h"

struct XbeImage;

namespace extract {

// One I3DL2 listener reverb preset, in the property set's order (the executable's 48-byte
// record).
struct I3dl2Listener {
    std::int32_t room = 0;          // millibels
    std::int32_t room_hf = 0;       // millibels
    float room_rolloff = 0.0f;      // factor
    float decay_time = 0.0f;        // seconds
    float decay_hf_ratio = 0.0f;    // ratio
    std::int32_t reflections = 0;   // millibels
    float reflections_delay = 0.0f; // seconds
    std::int32_t reverb = 0;        // millibels
    float reverb_delay = 0.0f;      // seconds
    float diffusion = 0.0f;         // percent
    float density = 0.0f;           // percent
    float hf_reference = 0.0f;      // hertz
};

// The record at the address; fields outside the executable's sections read as 0.
I3dl2Listener read_reverb_preset(const XbeImage& xbe, std::uint32_t address);

// One four-line reverb-preset form, with its final line feed.
std::string format_reverb_preset(std::string_view name, std::string_view source, const I3dl2Listener& preset);

// The five presets and the eight stages' reverb lines to audio/reverb.sexp, with the
// manifest line. False, with no file, for a stage that enters an unknown ambience.
bool write_reverb_table(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest);

} // namespace extract
