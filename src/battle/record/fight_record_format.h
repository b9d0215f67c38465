#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "world/world.h"

// The fixed shape of a fight record: magics, the sizes this build writes and accepts,
// and the World image's parts in file order. Writer, snapshot and reader share it.

inline constexpr std::string_view kFightRecordMagic = "GSFIGHT1";
inline constexpr std::string_view kFightRecordPackedMagic = "GSFIGHZ1";
inline constexpr std::string_view kFightRecordStepTag = "STEP";
inline constexpr std::size_t kFightRecordMagicSize = 8;
inline constexpr std::size_t kFightRecordLengthAt = 8;
inline constexpr std::size_t kFightRecordHeaderSize = 28;
inline constexpr std::size_t kFightRecordPackedHeaderSize = 12;

inline constexpr std::uint32_t kFightRecordWorldSize = 335920;
inline constexpr std::uint32_t kFightRecordStepSize = 268;
inline constexpr std::uint32_t kFightRecordFighters = 6;
inline constexpr std::uint32_t kFightRecordSeats = 4;
inline constexpr std::uint32_t kFightRecordBuildSize = 104;
inline constexpr std::uint32_t kFightRecordBarkBytes = 12;
// Upper bounds a reader accepts before allocating.
inline constexpr std::uint32_t kFightRecordMaxListEntries = 1048576;
inline constexpr std::uint32_t kFightRecordMaxBuildRecords = 64;
inline constexpr std::uint32_t kFightRecordMaxPlainLength = 268435456;

// Checkpoints: every this many steps, and the last.
inline constexpr std::uint32_t kFightRecordCheckpointEvery = 60;
inline constexpr std::size_t kFightRecordCheckpointSize = 12;

// Weapon-row pointers: five per fighter slot, one leading each weapon part slot.
inline constexpr int kWeaponRowsPerSlot = 5;
inline constexpr int kWeaponRowRefs = 30;
inline constexpr std::int32_t kWeaponRowArm = 0;
inline constexpr std::int32_t kWeaponRowBack = 1;
inline constexpr std::int32_t kWeaponRowNone = -1;

static_assert(sizeof(World) == kFightRecordWorldSize);
static_assert(sizeof(StepInput) == kFightRecordStepSize);
static_assert(World::kFighters == int(kFightRecordFighters) && World::kSeats == int(kFightRecordSeats));
static_assert(sizeof(FighterBuildRecord) == kFightRecordBuildSize);

// One part of the World image: its name in messages, World offset and size.
struct FightRecordPart {
    std::string_view name;
    std::size_t offset;
    std::size_t size;
};

inline constexpr int kFightRecordParts = 20;
inline constexpr FightRecordPart kFightRecordPartTable[kFightRecordParts] = {
    {"step", 0, 8},
    {"camera", 8, 20},
    {"fighters", 48, 67344},
    {"combat", 67392, 152768},
    {"battle_phase", 220160, 4},
    {"huds", 220164, 1512},
    {"lock_warnings", 221676, 48},
    {"ai", 221724, 2256},
    {"debug_weapon_reach", 223980, 4},
    {"story", 223984, 2832},
    {"garages", 226816, 6932},
    {"profile", 233748, 676},
    {"rumble", 234424, 21776},
    {"player_buttons", 256200, 176},
    {"random", 256380, 4},
    {"vs", 256384, 160},
    {"rules", 256544, 3},
    {"stage", 256552, 77704},
    {"battle_state", 334256, 1648},
    {"player_controls", 256376, 4},
};

// Bytes of the image: the parts and a length word in front of each.
constexpr std::size_t fight_record_image_size()
{
    std::size_t total = 0;
    for (const FightRecordPart& part : kFightRecordPartTable)
        total += 4 + part.size;
    return total;
}
static_assert(fight_record_image_size() == 335959);
// The prefix without its three lists: header, list counts, fixed items and image.
inline constexpr std::size_t kFightRecordFixedPrefix = 316 + fight_record_image_size();

static_assert(kFightRecordPartTable[2].offset == offsetof(World, fighters));
static_assert(kFightRecordPartTable[3].offset == offsetof(World, combat));
static_assert(kFightRecordPartTable[8].offset == offsetof(World, ai_reach));
static_assert(kFightRecordPartTable[10].offset == offsetof(World, garages));
static_assert(kFightRecordPartTable[11].offset == offsetof(World, profile));
static_assert(kFightRecordPartTable[17].offset == offsetof(World, stage));
static_assert(kFightRecordPartTable[18].offset == offsetof(World, battle_state));
static_assert(kFightRecordPartTable[19].offset == offsetof(World, player_controls));
