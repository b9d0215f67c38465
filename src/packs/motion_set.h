#pragma once

// Kind-3 entries: animation clips of one asset.

#include <cstdint>
#include <string>
#include <vector>

#include "packs/pack_entry_reader.h"
#include "packs/pack_entry_writer.h"

struct PackFile;
struct PackEntryRecord;

// One animation curve. Keys hold one value for kinds 0x4000 and 0x6000, three for 0xC000
// and two for the other cubic kinds.
struct MotionChannel {
    std::uint32_t kind = 0;
    std::uint8_t present = 0;
    std::vector<std::uint16_t> times;
    std::vector<float> values;
};

// In memory grouped by kind; in the payload interleaved by axis.
struct MotionTrack {
    std::uint32_t flags = 0;
    std::uint8_t null = 0;
    MotionChannel rotate[3];
    MotionChannel translate[3];
    MotionChannel steps[3];
};

struct MotionSet {
    std::int32_t asset = -1;
    std::vector<std::int32_t> slot_clips;
    std::vector<std::vector<MotionTrack>> clips; // by clip number
};

inline constexpr std::uint32_t kMotionChannelConstant = 0;
inline constexpr std::uint32_t kMotionChannelStep = 0x2000;
inline constexpr std::uint32_t kMotionChannelLinear = 0x4000;
inline constexpr std::uint32_t kMotionChannelCubic6 = 0x6000;
inline constexpr std::uint32_t kMotionChannelCubic8 = 0x8000;
inline constexpr std::uint32_t kMotionChannelCubicA = 0xA000;
inline constexpr std::uint32_t kMotionChannelCubicC = 0xC000;

// Values per key the sampler reads for a curve kind; 0 for kinds it does not know.
std::uint32_t motion_values_per_key(std::uint32_t kind);

bool pack_load_motion_set(const PackFile& pack, std::int32_t id, MotionSet& out, std::string& error);
bool decode_motion_set(const PackFile& pack, const PackEntryRecord* entry, std::int32_t id, MotionSet& out,
                       std::string& error);

// A channel's least payload: curve kind, present byte and the two array counts.
inline constexpr std::uint32_t motion_channel_least_bytes = 4 + 1 + 4 + 4;

void read_motion_channel(PackEntryReader& reader, MotionChannel& channel);
void write_motion_channel(PackEntryWriter& writer, const MotionChannel& channel);
void decode_motion_set_payload(PackEntryReader& reader, MotionSet& out);
void encode_motion_set_payload(PackEntryWriter& writer, const MotionSet& set);
// A present channel must hold the values its keys need.
bool validate_motion_channel(const MotionChannel& channel, std::string& what);
bool validate_motion_set(const MotionSet& set, std::string& what);
