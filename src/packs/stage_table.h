/*
 * Defines the stage table as the game holds it, with the functions that load, decode and encode
 * it. One StageTable holds two floats shared by its stages and a fixed array of entries, each
 * owning its name, entry points and objects. pack_load_stage_table finds the entry in a pack and
 * passes it to decode_stage_table; the payload functions handle only the bytes.
 */
#pragma once

// The kind-7 entry: the eight stage selectors (stage x 2 + night).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "packs/pack_entry_reader.h"
#include "packs/pack_entry_writer.h"

struct PackFile;
struct PackEntryRecord;

inline constexpr std::size_t kStageSelectorCount = 8;
inline constexpr float kStageDefaultMid = 120.0f;
inline constexpr float kStageDefaultFar = 200.0f;
// The extracted file the stage rows are cooked from, relative to the data folder.
inline constexpr const char* kStageSceneSource = "tables/stage_scene.sexp";

struct StageEntryPoint {
    float point[3];
    float yaw;
};
// Four floats of 4 bytes with no padding; an added member stops the build here.
static_assert(sizeof(StageEntryPoint) == 16);

struct StageObject {
    std::int32_t model = -1;
    std::int32_t layer = 2;
    std::int32_t submit = 1;
    std::int32_t animate = 0;
    std::int32_t lods[3] = {};
    std::int32_t zones[5] = {};
};
// Twelve 32-bit integers: 4 single ones, 3 lods and 5 zones, 12 x 4 = 48.
static_assert(sizeof(StageObject) == 48);

struct StageEntry {
    std::string name;
    std::int32_t model_set = -1;
    std::int32_t collision = -1;
    std::vector<StageEntryPoint> entry_points;
    std::vector<StageObject> objects;
};

struct StageTable {
    float mid = kStageDefaultMid;
    float far = kStageDefaultFar;
    // Indexed by selector: stage 3 at night is 3 x 2 + 1 = 7, the last slot.
    std::array<StageEntry, kStageSelectorCount> stages;
};

bool pack_load_stage_table(const PackFile& pack, StageTable& out, std::string& error);
bool decode_stage_table(const PackFile& pack, const PackEntryRecord* entry, StageTable& out,
                        std::string& error);
void decode_stage_table_payload(PackEntryReader& reader, StageTable& out);
void encode_stage_table_payload(PackEntryWriter& writer, const StageTable& table);
// One selector's block of the payload.
void decode_stage_entry_payload(PackEntryReader& reader, StageEntry& out);
void encode_stage_entry_payload(PackEntryWriter& writer, const StageEntry& stage);
