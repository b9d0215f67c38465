#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "packs/asset_manifest.h"
#include "packs/cooked_model_set.h"
#include "packs/fighter_table.h"
#include "packs/motion_set.h"
#include "packs/pack_builder.h"
#include "packs/pack_library.h"
#include "support/test_support.h"

namespace qt_test {

// A core pack with a manifest, an optional fighter table and a plan naming every pack, plus
// the named packs, written with the pack writer and opened in library.
struct ScenePacks {
    TempDir dir;
    std::filesystem::path data = dir / "data";
    std::filesystem::path cooked = dir / "packs";
    PackLibrary library;
    std::optional<AssetManifest> manifest = AssetManifest{};
    std::optional<FighterTable> fighter_table;
    PackBuilder core; // further core entries
    std::map<std::string, PackBuilder> packs;
    // Named in the plan but not written: a library asked for them finds no file.
    std::vector<std::string> unwritten;

    bool write(std::string& error);
};

void add_model_set(PackBuilder& pack, const CookedModelSet& set);
void add_motion_set(PackBuilder& pack, const MotionSet& set);
// A texture entry with a format word (kPackTextureBc1, ...), its size and level count, and
// the bytes of that many block-compressed levels, each byte fill plus its level.
void add_texture(PackBuilder& pack, std::string_view name, std::uint32_t format, std::uint32_t width,
                 std::uint32_t height, std::uint32_t levels, std::uint8_t fill = 0x40);
// The byte count add_texture gives those levels.
std::size_t texture_bytes(std::uint32_t format, std::uint32_t width, std::uint32_t height,
                          std::uint32_t levels);

// A model set of one object per entry of section_textures: three vertices (the object's
// number in every position) and one triangle, one section per texture name listed.
CookedModelSet tiny_model_set(std::int32_t id, const std::vector<std::vector<std::string>>& section_textures);
// A motion set of one empty clip.
MotionSet tiny_motion_set(std::int32_t id);

} // namespace qt_test
