#include "packs/cook_plan_entry.h"

#include <cstring>

#include "packs/hash_bytes64.h"

namespace {

// Least payload bytes of a pack plan (name and item counts), an item (kind, id, name
// count, flags), a texture record (two name counts, two dimensions) and an input.
constexpr std::uint32_t pack_plan_least_bytes = 4 + 4;
constexpr std::uint32_t plan_item_least_bytes = 4 + 4 + 4 + 4;
constexpr std::uint32_t plan_texture_least_bytes = 4 + 4 + 4 + 4;
constexpr std::uint32_t plan_input_least_bytes = 4;

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    const std::size_t at = out.size();
    out.resize(at + 4);
    std::memcpy(out.data() + at, &value, 4);
}

void put_string(std::vector<std::uint8_t>& out, const std::string& text)
{
    put_u32(out, static_cast<std::uint32_t>(text.size()));
    const std::size_t at = out.size();
    out.resize(at + text.size());
    if (!text.empty()) {
        std::memcpy(out.data() + at, text.data(), text.size());
    }
}

void put_pack_plan(std::vector<std::uint8_t>& out, const PackPlan& pack)
{
    put_string(out, pack.name);
    put_u32(out, static_cast<std::uint32_t>(pack.items.size()));
    for (const PackPlanItem& item : pack.items) {
        put_u32(out, item.kind);
        put_u32(out, static_cast<std::uint32_t>(item.id));
        put_string(out, item.name);
        put_u32(out, item.flags);
    }
}

} // namespace

void read_cook_plan(PackEntryReader& reader, CookPlan& plan)
{
    plan.packs.resize(reader.read_record_count(pack_plan_least_bytes));
    for (PackPlan& pack : plan.packs) {
        pack.name = reader.read_string();
        pack.items.resize(reader.read_record_count(plan_item_least_bytes));
        for (PackPlanItem& item : pack.items) {
            item.kind = reader.read_u32();
            item.id = reader.read_i32();
            item.name = reader.read_string();
            item.flags = reader.read_u32();
        }
    }
    plan.textures.resize(reader.read_record_count(plan_texture_least_bytes));
    for (CookPlanTexture& texture : plan.textures) {
        texture.name = reader.read_string();
        texture.source_format = reader.read_string();
        texture.width = reader.read_i32();
        texture.height = reader.read_i32();
    }
    plan.inputs.resize(reader.read_record_count(plan_input_least_bytes));
    for (std::string& input : plan.inputs) {
        input = reader.read_string();
    }
}

std::vector<std::uint8_t> write_cook_plan(const CookPlan& plan)
{
    std::vector<std::uint8_t> out;
    put_u32(out, static_cast<std::uint32_t>(plan.packs.size()));
    for (const PackPlan& pack : plan.packs) {
        put_pack_plan(out, pack);
    }
    put_u32(out, static_cast<std::uint32_t>(plan.textures.size()));
    for (const CookPlanTexture& texture : plan.textures) {
        put_string(out, texture.name);
        put_string(out, texture.source_format);
        put_u32(out, static_cast<std::uint32_t>(texture.width));
        put_u32(out, static_cast<std::uint32_t>(texture.height));
    }
    put_u32(out, static_cast<std::uint32_t>(plan.inputs.size()));
    for (const std::string& input : plan.inputs) {
        put_string(out, input);
    }
    return out;
}

std::uint64_t pack_plan_hash(const CookPlan& plan, const PackPlan& pack)
{
    std::vector<std::uint8_t> bytes;
    if (pack.name == "core") {
        bytes = write_cook_plan(plan);
    } else {
        put_pack_plan(bytes, pack);
    }
    return hash_bytes64(bytes.data(), bytes.size());
}
