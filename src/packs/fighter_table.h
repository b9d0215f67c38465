#pragma once

// The kind-8 entry: what assembles a machine from its parts.

#include <cstdint>
#include <string>
#include <vector>

#include "packs/motion_set.h"
#include "packs/pack_entry_reader.h"
#include "packs/pack_entry_writer.h"

struct PackFile;
struct PackEntryRecord;

struct FighterBuild {
    std::int32_t body = -1;
    std::int32_t leg = -1;
    std::int32_t weapons[4] = {-1, -1, -1, -1};
    std::int32_t colour = 0;
    std::int32_t sticker = -1;
    std::string name;
};

struct FighterPoint {
    float point[3] = {};
    std::int32_t node = -1;
};
static_assert(sizeof(FighterPoint) == 16);

struct LegAttachment {
    float point[3];
};
static_assert(sizeof(LegAttachment) == 12);

struct WeaponMuzzle {
    std::int32_t asset = -1;
    std::vector<FighterPoint> points;
};

struct WeaponClipTrack {
    std::int32_t node = -1;    // the element's second item
    std::uint32_t channel = 0; // its third item
    MotionChannel first[3];    // x, y, z of the fifth item
    MotionChannel second[3];   // x, y, z of the sixth item
};

inline constexpr std::size_t kWeaponStreamCount = 4;
// The extracted file the build rows and part classes are cooked from, relative to the data
// folder: what a message about a missing row names.
inline constexpr const char* kFighterAssetsSource = "tables/fighter_assets.sexp";

struct WeaponBlock {
    std::int32_t asset = -1;
    std::vector<FighterPoint> streams[kWeaponStreamCount];
    std::uint8_t frames_present = 0;
    std::int32_t open = 0;
    std::int32_t close = 0;
    std::uint8_t clip_present = 0;
    std::int32_t clip = 0;
    std::vector<WeaponClipTrack> clip_tracks;
};

struct GraphNode {
    std::int32_t id = 0;
    std::int32_t type = 0;
    std::uint32_t flags = 0;
    std::int32_t track = -1;
    float translate[3] = {};
    float rotate[3] = {};
    std::int32_t matrix = -1;
    std::int32_t spheres = -1;
    std::int32_t remap = -1;
    std::int32_t f34 = 0;
    std::vector<std::int32_t> children; // indices into graph_nodes; -1 for a weapon or none
};

struct FighterTable {
    std::vector<std::int32_t> body_models;
    std::vector<std::int32_t> body_sticker_models;
    std::vector<std::int32_t> leg_models;
    std::vector<std::int32_t> arm_a_models;
    std::vector<std::int32_t> arm_b_models;
    std::vector<std::int32_t> back_a_models;
    std::vector<std::int32_t> back_b_models;
    std::vector<std::int32_t> leg_motions;
    std::vector<std::int32_t> body_motions;
    std::vector<std::int32_t> arm_a_motions;
    std::vector<std::int32_t> arm_b_motions;
    std::vector<std::int32_t> arm_motion_class;
    std::vector<std::int32_t> leg_graphs; // index into graph_nodes, -1 none
    std::vector<std::int32_t> arm_a_graphs;
    std::vector<std::int32_t> arm_b_graphs;
    std::vector<std::int32_t> body_classes;
    std::vector<std::int32_t> leg_classes;
    std::vector<std::int32_t> arm_classes;
    std::vector<std::int32_t> back_classes;
    std::vector<std::int32_t> arm_a_blocks;
    std::vector<std::int32_t> arm_b_blocks;
    std::vector<std::int32_t> back_a_blocks;
    std::vector<std::int32_t> back_b_blocks;
    std::vector<std::vector<std::int32_t>> part_paints;
    std::vector<FighterBuild> builds;
    std::vector<LegAttachment> leg_attachments;
    std::vector<WeaponMuzzle> weapon_muzzles;
    std::vector<WeaponBlock> weapon_blocks;
    std::vector<GraphNode> graph_nodes;
};

bool pack_load_fighter_table(const PackFile& pack, FighterTable& out, std::string& error);
bool decode_fighter_table(const PackFile& pack, const PackEntryRecord* entry, FighterTable& out,
                          std::string& error);
void decode_fighter_table_payload(PackEntryReader& reader, FighterTable& out);
void encode_fighter_table_payload(PackEntryWriter& writer, const FighterTable& table);
// Graph roots and node children must name nodes that exist; clip channels must hold
// their keys' values.
bool validate_fighter_table(const FighterTable& table, std::string& what);
