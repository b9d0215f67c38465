/*
 * Serialises the cook plan and derives a pack's plan hash from the same kind of bytes. The layout
 * is three counted lists in a row: packs with their items, textures, then inputs; read_cook_plan
 * takes them in the order write_cook_plan puts them. put_pack_plan is shared by the writer and by
 * pack_plan_hash, so a change to the layout of a pack also changes the bytes that are hashed.
 */
#include "packs/cook_plan_entry.h"

#include <utility>

#include "packs/hash_bytes64.h"
#include "packs/pack_entry_writer.h"

namespace {

// Least payload bytes of a pack plan (name and item counts), an item (kind, id, name
// count, flags), a texture record (two name counts, two dimensions) and an input.
constexpr std::uint32_t kPackPlanLeastBytes = 4 + 4;
constexpr std::uint32_t kPlanItemLeastBytes = 4 + 4 + 4 + 4;
constexpr std::uint32_t kPlanTextureLeastBytes = 4 + 4 + 4 + 4;
constexpr std::uint32_t kPlanInputLeastBytes = 4;

void put_pack_plan(PackEntryWriter& out, const PackPlan& pack)
{
    out.str(pack.name).count(pack.items.size());
    for (const PackPlanItem& item : pack.items) {
        out.u32(item.kind).i32(item.id).str(item.name).u32(item.flags);
    }
}

} // namespace

void read_cook_plan(PackEntryReader& reader, CookPlan& plan)
{
    plan.packs.resize(reader.read_record_count(kPackPlanLeastBytes));
    for (PackPlan& pack : plan.packs) {
        pack.name = reader.read_string();
        pack.items.resize(reader.read_record_count(kPlanItemLeastBytes));
        for (PackPlanItem& item : pack.items) {
            item.kind = reader.read_u32();
            item.id = reader.read_i32();
            item.name = reader.read_string();
            item.flags = reader.read_u32();
        }
    }
    plan.textures.resize(reader.read_record_count(kPlanTextureLeastBytes));
    // Order is kept as stored: find_texture_entry does a binary search, so the list must already
    // be sorted by name when it is written.
    for (CookPlanTexture& texture : plan.textures) {
        texture.name = reader.read_string();
        texture.source_format = reader.read_string();
        texture.width = reader.read_i32();
        texture.height = reader.read_i32();
    }
    plan.inputs.resize(reader.read_record_count(kPlanInputLeastBytes));
    for (std::string& input : plan.inputs) {
        input = reader.read_string();
    }
}

std::vector<std::uint8_t> write_cook_plan(const CookPlan& plan)
{
    PackEntryWriter out;
    out.count(plan.packs.size());
    for (const PackPlan& pack : plan.packs) {
        put_pack_plan(out, pack);
    }
    out.count(plan.textures.size());
    for (const CookPlanTexture& texture : plan.textures) {
        out.str(texture.name).str(texture.source_format).i32(texture.width).i32(texture.height);
    }
    out.count(plan.inputs.size());
    for (const std::string& input : plan.inputs) {
        out.str(input);
    }
    return out.bytes;
}

std::uint64_t pack_plan_hash(const CookPlan& plan, const PackPlan& pack)
{
    std::vector<std::uint8_t> bytes;
    // The core pack carries the whole plan, so a change to any part of the plan alters what is
    // hashed for it. An item added to a pack named stage1 alters the bytes hashed for stage1 and
    // core, but not those for stage2.
    if (pack.name == "core") {
        bytes = write_cook_plan(plan);
    } else {
        PackEntryWriter out;
        put_pack_plan(out, pack);
        bytes = std::move(out.bytes);
    }
    return hash_bytes64(bytes.data(), bytes.size());
}
