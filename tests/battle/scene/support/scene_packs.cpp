/*
 * Builds small packs on disk for tests and opens them through the pack library. The helper
 * functions fill PackBuilder objects with encoded payloads, and that has to be done before
 * ScenePacks::write, which puts them in files. The core pack carries the cook plan, and each file
 * is written with the hash of its own plan entry.
 */
#include "battle/scene/support/scene_packs.h"

#include <algorithm>

#include "packs/cook_plan.h"
#include "packs/cook_plan_entry.h"
#include "packs/pack_entry_writer.h"
#include "packs/pack_file_path.h"
#include "packs/pack_format.h"
#include "packs/pack_writer.h"

namespace qt_test {

namespace {

template <typename Payload>
std::vector<std::uint8_t> payload_bytes(void (*encode)(PackEntryWriter&, const Payload&),
                                        const Payload& value)
{
    PackEntryWriter writer;
    encode(writer, value);
    return writer.bytes;
}

// BC1 blocks take 8 bytes; every other format is counted at 16.
std::uint32_t block_bytes(std::uint32_t format)
{
    return format == kPackTextureBc1 ? 8 : 16;
}

// Sizes are halved per level, kept at 1 or more, then rounded up to whole 4x4 blocks. An 8x8 BC1
// texture has 2 * 2 * 8 = 32 bytes at level 0 and 8 at level 1; a 2x2 level still takes a full
// block.
std::size_t level_bytes(std::uint32_t format, std::uint32_t width, std::uint32_t height, std::uint32_t level)
{
    const std::uint32_t w = std::max<std::uint32_t>(1, width >> level);
    const std::uint32_t h = std::max<std::uint32_t>(1, height >> level);
    return std::size_t((w + 3) / 4) * ((h + 3) / 4) * block_bytes(format);
}

} // namespace

// The plan is completed first because it goes into the core pack and every hash is taken from it.
// The first failed write returns false and leaves the library unopened.
bool ScenePacks::write(std::string& error)
{
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(cooked);
    CookPlan plan;
    plan.packs.push_back(PackPlan{"core", {}});
    for (const auto& [name, pack] : packs)
        plan.packs.push_back(PackPlan{name, {}});
    // These come after the written packs so that the indices used for the hashes below stay in
    // step.
    for (const std::string& name : unwritten)
        plan.packs.push_back(PackPlan{name, {}});

    // Works on a copy, so the entries added here don't pile up in core if write is called again.
    PackBuilder core_pack = core;
    if (manifest)
        core_pack.add_entry(pack_kind_manifest, kPackNoId, "manifest",
                            payload_bytes(encode_manifest_payload, *manifest));
    if (fighter_table)
        core_pack.add_entry(pack_kind_fighter_table, kPackNoId, "fighters",
                            payload_bytes(encode_fighter_table_payload, *fighter_table));
    core_pack.add_entry(pack_kind_cook_plan, kPackNoId, "", write_cook_plan(plan));
    std::uint64_t size = 0;
    if (!write_pack_file(core_pack, pack_file_path(cooked.string(), "core"), data.string(),
                         pack_plan_hash(plan, plan.packs[0]), size, error))
        return false;
    // Plan entry 0 is core; the rest were added in the map's order, which this loop repeats.
    std::size_t index = 1;
    for (const auto& [name, pack] : packs) {
        if (!write_pack_file(pack, pack_file_path(cooked.string(), name), data.string(),
                             pack_plan_hash(plan, plan.packs[index]), size, error))
            return false;
        ++index;
    }
    return library.open(data.string(), cooked.string(), error);
}

void add_model_set(PackBuilder& pack, const CookedModelSet& set)
{
    pack.add_entry(pack_kind_model_set, set.asset, "models/" + std::to_string(set.asset),
                   payload_bytes(encode_model_set_payload, set));
}

void add_motion_set(PackBuilder& pack, const MotionSet& set)
{
    pack.add_entry(pack_kind_motion_set, set.asset, "motions/" + std::to_string(set.asset),
                   payload_bytes(encode_motion_set_payload, set));
}

std::size_t texture_bytes(std::uint32_t format, std::uint32_t width, std::uint32_t height,
                          std::uint32_t levels)
{
    std::size_t total = 0;
    for (std::uint32_t level = 0; level < levels; ++level)
        total += level_bytes(format, width, height, level);
    return total;
}

void add_texture(PackBuilder& pack, std::string_view name, std::uint32_t format, std::uint32_t width,
                 std::uint32_t height, std::uint32_t levels, std::uint8_t fill)
{
    std::vector<std::uint8_t> bytes;
    // The fill byte marks the level and wraps at 256: a fill of 0xFF gives level 1 the byte 0x00.
    for (std::uint32_t level = 0; level < levels; ++level)
        bytes.insert(bytes.end(), level_bytes(format, width, height, level), std::uint8_t(fill + level));
    PackBuilderEntry& entry = pack.add_entry(pack_kind_texture, kPackNoId, name, std::move(bytes));
    entry.record.kind_words[0] = format;
    entry.record.kind_words[1] = width;
    entry.record.kind_words[2] = height;
    entry.record.kind_words[3] = levels;
    entry.record.kind_words[4] = 0;
}

// Object i has its vertices at x = i and y = 0, 1, 2, so a vertex tells which object it came from.
// All sections of an object share its one triangle; an object with an empty texture list has a
// node with no sections.
CookedModelSet tiny_model_set(std::int32_t id, const std::vector<std::vector<std::string>>& section_textures)
{
    CookedModelSet set;
    set.asset = id;
    for (std::size_t i = 0; i < section_textures.size(); ++i) {
        ModelObject object;
        object.slot = std::int32_t(i);
        for (int v = 0; v < 3; ++v) {
            ModelVertex vertex{};
            vertex.position[0] = float(i);
            vertex.position[1] = float(v);
            vertex.colour[3] = 255;
            object.vertices.push_back(vertex);
        }
        object.indices = {0, 1, 2};
        for (const std::string& texture : section_textures[i]) {
            ModelSection section;
            section.first_triangle = 0;
            section.triangle_count = 1;
            section.texture_name = texture;
            object.sections.push_back(section);
        }
        ModelNode node{};
        node.parent = -1;
        // The node starts zeroed, and a scale of 0 would collapse the object.
        node.scale[0] = node.scale[1] = node.scale[2] = 1.0f;
        node.first_section = 0;
        node.section_count = std::int32_t(object.sections.size());
        object.nodes.push_back(node);
        set.objects.push_back(std::move(object));
    }
    return set;
}

MotionSet tiny_motion_set(std::int32_t id)
{
    MotionSet set;
    set.asset = id;
    set.clips = {{MotionTrack{}}};
    return set;
}

} // namespace qt_test
