#pragma once

// On-disk layout of a cooked pack. Shared by the writer and every reader; the records are
// packed so that a view into a mapping never needs aligned offsets.

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "packs are little-endian and read in place");

inline constexpr char kPackMagic[4] = {'G', 'S', 'P', 'K'};
inline constexpr std::uint32_t kPackVersion = 8;
// Magic and version compared as one little-endian 8-byte value.
inline constexpr std::uint64_t kPackMagicAndVersion = std::uint64_t{'G'} | std::uint64_t{'S'} << 8 |
                                                      std::uint64_t{'P'} << 16 | std::uint64_t{'K'} << 24 |
                                                      std::uint64_t{kPackVersion} << 32;

inline constexpr std::uint64_t kPackHeaderSize = 64;
inline constexpr std::uint64_t kPackEntryRecordSize = 48;
inline constexpr std::uint64_t kPackSourceRecordSize = 32;
// Every entry's data starts on this boundary and is padded up to it.
inline constexpr std::uint64_t kPackDataAlignment = 16;
inline constexpr std::size_t kPackKindWordCount = 5;

// Entry kinds (PackEntryRecord::kind).
enum PackEntryKind : std::uint32_t {
    pack_kind_texture = 1,
    pack_kind_model_set = 2,
    pack_kind_motion_set = 3,
    pack_kind_collision_grid = 4,
    pack_kind_sexp = 5,
    pack_kind_manifest = 6,
    pack_kind_stage_table = 7,
    pack_kind_fighter_table = 8,
    pack_kind_cook_plan = 9,
};

// Texture format codes in kind word 0 of a texture entry.
inline constexpr std::uint32_t kPackTextureBc1 = 1;
inline constexpr std::uint32_t kPackTextureBc3 = 2;
inline constexpr std::uint32_t kPackTextureBc7 = 3;

// Id of entries found by name or the only entry of their kind.
inline constexpr std::int32_t kPackNoId = -1;

#pragma pack(push, 1)

struct PackHeader {
    char magic[4];
    std::uint32_t version;
    std::uint32_t entry_count;
    std::uint32_t source_count;
    std::uint64_t entry_table_offset;
    std::uint64_t source_table_offset;
    std::uint64_t name_blob_offset;
    std::uint64_t name_blob_size;
    std::uint64_t file_size;
    std::uint64_t plan_hash;
};

struct PackEntryRecord {
    std::uint32_t kind;
    std::int32_t id;
    std::uint32_t name_offset;
    // Texture: format code, width, height, mip levels, 0. Other kinds: 1, 0, 0, 0, 0.
    std::uint32_t kind_words[kPackKindWordCount];
    std::uint64_t data_offset;
    std::uint64_t data_size;
};

struct PackSourceRecord {
    std::uint32_t name_offset;
    std::uint32_t reserved;
    std::uint64_t size;
    std::int64_t modification_time;
    std::uint64_t content_hash;
};

#pragma pack(pop)

static_assert(sizeof(PackHeader) == kPackHeaderSize && alignof(PackHeader) == 1);
static_assert(sizeof(PackEntryRecord) == kPackEntryRecordSize && alignof(PackEntryRecord) == 1);
static_assert(sizeof(PackSourceRecord) == kPackSourceRecordSize && alignof(PackSourceRecord) == 1);
static_assert(offsetof(PackHeader, plan_hash) == 56);
static_assert(offsetof(PackEntryRecord, kind_words) == 12 && offsetof(PackEntryRecord, data_offset) == 32);
static_assert(offsetof(PackSourceRecord, modification_time) == 16);
