/*
 * Follows each slot number of a garage build to its owned part and copies out that part's row and
 * tune, then limits the colour and sticker.
 */
#include "tables/resolved_build.h"

const OwnedPart* owned_part_at(std::span<const OwnedPart> slots, int slot)
{
    // Negative slots must be rejected before the cast to size_t; the span may also hold fewer than
    // kOwnedPartSlotCount entries.
    if (slot < 0 || slot >= kOwnedPartSlotCount || size_t(slot) >= slots.size()) {
        return nullptr;
    }
    return &slots[size_t(slot)];
}

void build_resolve(ResolvedBuild& out, std::span<const OwnedPart> slots, const GarageBuild& build)
{
    // Resetting first leaves row -1 and tune 0 wherever no part is found, even when out is reused.
    out = ResolvedBuild{};
    auto take = [&](int slot, int32_t& row, int32_t& tune) {
        if (const OwnedPart* part = owned_part_at(slots, slot)) {
            row = part->part;
            tune = part->tune;
        }
    };
    take(build.body, out.body, out.body_tune);
    take(build.leg, out.leg, out.leg_tune);
    take(build.arm[0], out.weapon_rows[0], out.weapon_tunes[0]);
    take(build.arm[1], out.weapon_rows[1], out.weapon_tunes[1]);
    take(build.back[0], out.weapon_rows[2], out.weapon_tunes[2]);
    take(build.back[1], out.weapon_rows[3], out.weapon_tunes[3]);
    take(build.chip, out.chip, out.chip_tune);
    for (size_t i = 0; i < out.option_rows.size(); ++i) {
        if (const OwnedPart* part = owned_part_at(slots, build.option[i])) {
            out.option_rows[i] = part->part;
        }
    }
    // Colour 57 becomes 0, whereas sticker 206 becomes 205.
    out.color = build.color <= kMaxColorRow ? build.color : 0;
    out.sticker = build.sticker <= kMaxStickerRow ? build.sticker : kMaxStickerRow;
}
