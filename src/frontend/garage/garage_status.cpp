/*
 * Judges the machine in a garage and moves whole machines into the stock of owned parts. A build
 * holds indexes into that shared stock, with -1 for none, and slot_ref tells whether an index can
 * be followed. garage_status_mark turns a build into flag bits, garage_put_machine claims free
 * slots for a new machine, and garages_repair clears stored values that break these rules, working
 * from slots to builds to the selection.
 */
#include "frontend/garage/garage_status.h"

#include <algorithm>
#include <array>

#include "tables/part_stats.h"

namespace {

// Slack before a machine counts as overweight: with a capacity of 10, a weight of 10.04 passes and
// 10.06 does not.
constexpr float kOverweightMargin = 0.05f;
constexpr std::int32_t kMaxGarageColor = 56;
constexpr std::int32_t kMaxGarageSticker = 204;
constexpr std::int32_t kNoSticker = 255;
constexpr std::int32_t kClassUnknown = 8;
// Not the same as kClassUnknown: 8 means a reference yields no class, while 7 is a result that a
// later part may still replace.
constexpr std::int32_t kClassAny = 7;
constexpr std::int32_t kMachineNameLetters = 8;

bool slot_ref(std::int32_t ref)
{
    return ref >= 0 && ref < kOwnedPartSlotCount;
}

// The build's seventeen part references: body, leg, arm A and B, back A and B, chip,
// options 0..9.
std::array<std::int16_t*, 17> build_refs(GarageBuild& b)
{
    // These point into b, so garages_repair can clear a reference in place. They are valid only as
    // long as b is.
    std::array<std::int16_t*, 17> refs{&b.body,    &b.leg,     &b.arm[0], &b.arm[1],
                                       &b.back[0], &b.back[1], &b.chip};
    for (int k = 0; k < GarageBuild::kOptions; ++k)
        refs[std::size_t(7 + k)] = &b.option[std::size_t(k)];
    return refs;
}

bool garage_overweight(const PartCatalogue& catalogue, const Garages& garages, const GarageBuild& build)
{
    return garage_build_weight(catalogue, garages.owned, build) -
               build_leg_capacity(catalogue, garages.owned, build) >=
           kOverweightMargin;
}

// Gives kClassUnknown for an empty reference, a missing catalogue row or a part number beyond its
// kind's table. A kind other than body, leg or arm weapon is measured against the back weapons.
std::int32_t owned_class(const PartCatalogue& catalogue, std::span<const OwnedPart> slots, std::int32_t ref,
                         std::int32_t kind)
{
    if (!slot_ref(ref))
        return kClassUnknown;
    const std::int32_t part = slots[std::size_t(ref)].part;
    if (catalogue_row(catalogue, kind, part) == nullptr)
        return kClassUnknown;
    const auto in_range = [&](std::size_t size) { return part >= 0 && std::size_t(part) < size; };
    const bool present = kind == kPartBody        ? in_range(catalogue.bodies.size())
                         : kind == kPartLeg       ? in_range(catalogue.legs.size())
                         : kind == kPartArmWeapon ? in_range(catalogue.arm_weapons.size())
                                                  : in_range(catalogue.back_weapons.size());
    return present ? std::int32_t(part_class_of(catalogue, kind, part)) : kClassUnknown;
}

// Claims the lowest free slot and returns its index, or -1 when there is no part or the stock is
// full. Writing owned.part is what marks the slot as taken, so the next call finds another.
std::int32_t put_part(Garages& garages, std::int32_t n, std::int32_t kind, std::int32_t part,
                      std::int32_t tune)
{
    if (part == -1)
        return -1;
    const std::int32_t slot = stock_free_slot(garages.owned);
    if (slot < 0)
        return -1;
    OwnedPart& owned = garages.owned[std::size_t(slot)];
    owned.garage = std::int8_t(n);
    owned.tune = std::int8_t(tune);
    owned.kind = std::int16_t(kind);
    owned.part = std::int16_t(part);
    return slot;
}

} // namespace

bool garage_owned(const Garages& garages, std::int32_t n)
{
    // The range test comes first so that the shift count is never negative or too large. Each
    // garage has one bit: an unlocked value of 5 means garages 0 and 2.
    return n >= 0 && n < Garages::kBuilds && (garages.unlocked >> n & 1u) != 0;
}

std::int32_t garage_status_mark(const PartCatalogue& catalogue, const Garages& garages, std::int32_t n)
{
    if (n < 0 || n >= Garages::kBuilds)
        return 0;
    // Copied because build_refs needs a build it could modify, while garages is const here.
    GarageBuild build = garages.builds[std::size_t(n)];
    const auto refs = build_refs(build);
    const bool any =
        std::any_of(refs.begin(), refs.end(), [](const std::int16_t* r) { return slot_ref(*r); });
    const bool selected = garages.selected == n;
    const bool overweight = garage_overweight(catalogue, garages, build);
    // Missing parts alone do not make a machine empty: a colour from 1 to 56 or a sticker up to
    // 204 still counts as something on it.
    if (!any && (build.color == 0 || build.color > kMaxGarageColor) && build.sticker > kMaxGarageSticker)
        return kGarageEmpty | kGarageIncomplete | kGarageNoWeapon | (selected ? kGarageSelected : 0) |
               (overweight ? kGarageOverweight : 0);
    std::int32_t mark = selected ? kGarageSelected : 0;
    const bool complete = slot_ref(build.body) && slot_ref(build.leg) && slot_ref(build.chip);
    mark |= complete ? kGarageComplete : kGarageIncomplete;
    const bool weapon = slot_ref(build.arm[0]) || slot_ref(build.arm[1]) || slot_ref(build.back[0]) ||
                        slot_ref(build.back[1]);
    // Ready needs a complete machine with at least one weapon and no excess weight. A complete,
    // armed but too heavy one gets kGarageComplete and kGarageOverweight without kGarageReady.
    if (!weapon)
        mark |= kGarageNoWeapon | (overweight ? kGarageOverweight : 0);
    else if (overweight)
        mark |= kGarageOverweight;
    else if (complete)
        mark |= kGarageReady;
    return mark;
}

std::int32_t garage_mark_if_owned(const PartCatalogue& catalogue, const Garages& garages, std::int32_t n)
{
    // Numbers above 9 have their own mark, while a negative one fails garage_owned and reports
    // kGarageNotOwned.
    if (n > 9)
        return kGarageOutOfRange;
    if (!garage_owned(garages, n))
        return kGarageNotOwned;
    return garage_status_mark(catalogue, garages, n);
}

std::int32_t stock_free_slot(std::span<const OwnedPart> slots)
{
    for (std::size_t i = 0; i < slots.size() && i < std::size_t(kOwnedPartSlotCount); ++i) {
        if (slots[i].part == -1)
            return std::int32_t(i);
    }
    return -1;
}

void name_codes_copy(std::span<std::int16_t, 9> destination, std::span<const std::int16_t, 9> source)
{
    std::copy(source.begin(), source.end(), destination.begin());
}

// Returns the chip's slot, or -1 when the garage is out of range or the chip got no slot. A part
// that finds no free slot leaves its reference at -1, and the remaining ones are still tried.
std::int32_t garage_put_machine(Garages& garages, const ResolvedBuild& machine, std::int32_t n)
{
    if (n < 0 || n >= Garages::kBuilds)
        return -1;
    GarageBuild& build = garages.builds[std::size_t(n)];
    build.body = std::int16_t(put_part(garages, n, kPartBody, machine.body, machine.body_tune));
    build.leg = std::int16_t(put_part(garages, n, kPartLeg, machine.leg, machine.leg_tune));
    for (std::size_t w = 0; w < 4; ++w) {
        // Weapons 0 and 1 go to the arms, 2 and 3 to the back, so w = 3 lands in back[1].
        const std::int32_t kind = w < 2 ? kPartArmWeapon : kPartBackWeapon;
        std::int16_t& ref = w < 2 ? build.arm[w] : build.back[w - 2];
        ref = std::int16_t(put_part(garages, n, kind, machine.weapon_rows[w], machine.weapon_tunes[w]));
    }
    const std::int32_t chip = put_part(garages, n, kPartChip, machine.chip, machine.chip_tune);
    build.chip = std::int16_t(chip);
    for (std::size_t k = 0; k < build.option.size(); ++k)
        build.option[k] = std::int16_t(put_part(garages, n, kPartOption, machine.option_rows[k], 0));
    if (machine.color >= 0 && machine.color <= kMaxGarageColor) {
        // A colour that arrives on a machine also becomes owned; only bit 0 is set and the other
        // bits stay.
        garages.colors_owned[std::size_t(machine.color)] |= 1u;
        build.color = std::uint8_t(machine.color);
    } else {
        build.color = 0;
    }
    if (machine.sticker >= 0 && machine.sticker < Garages::kStickers) {
        garages.stickers_owned[std::size_t(machine.sticker)] |= 1u;
        build.sticker = std::uint8_t(machine.sticker);
    } else {
        build.sticker = std::uint8_t(kNoSticker);
    }
    // Filled with -1 first, so the places after a short name stay empty. At most eight glyphs are
    // copied, fewer if a -1 comes earlier.
    build.name.fill(-1);
    for (std::size_t i = 0; i < machine.name_glyphs.size() && i < std::size_t(kMachineNameLetters); ++i) {
        if (machine.name_glyphs[i] == -1)
            break;
        build.name[i] = machine.name_glyphs[i];
    }
    return chip;
}

// The body decides unless its class is unknown or 7; then the first later part with another class
// does. Body 7, leg 7, an arm weapon of 4 and a back weapon of 2 give 4. With no known class at
// all the result is 7.
std::int32_t garage_build_class(const PartCatalogue& catalogue, std::span<const OwnedPart> slots,
                                const GarageBuild& build)
{
    std::int32_t result = owned_class(catalogue, slots, build.body, kPartBody);
    if (result == kClassUnknown)
        result = kClassAny;
    const std::pair<std::int16_t, std::int32_t> rest[] = {{build.leg, kPartLeg},
                                                          {build.arm[0], kPartArmWeapon},
                                                          {build.arm[1], kPartArmWeapon},
                                                          {build.back[0], kPartBackWeapon},
                                                          {build.back[1], kPartBackWeapon}};
    for (const auto& [ref, kind] : rest) {
        const std::int32_t cls = owned_class(catalogue, slots, ref, kind);
        if (cls != kClassUnknown && result == kClassAny)
            result = cls;
    }
    return result;
}

// Stricter than the complete flag: each of the three slots must also name n as its garage.
bool garage_core_held(const Garages& garages, std::int32_t n)
{
    if (n < 0 || n >= Garages::kBuilds)
        return false;
    const GarageBuild& build = garages.builds[std::size_t(n)];
    for (const std::int16_t ref : {build.body, build.leg, build.chip}) {
        if (!slot_ref(ref) || garages.owned[std::size_t(ref)].garage != n)
            return false;
    }
    return true;
}

// The order matters: bad slots are freed first, then references to free slots are cleared, and the
// selection is tested last against the builds that remain.
void garages_repair(Garages& garages)
{
    for (OwnedPart& part : garages.owned) {
        if (part.part == -1)
            continue;
        if (part.garage < -1 || part.garage > 9 || part.kind < 0 || part.kind > kPartOption)
            part.part = -1;
    }
    for (std::int32_t n = 0; n < Garages::kBuilds; ++n) {
        // Builds of garages that are not unlocked are left as they are.
        if (!garage_owned(garages, n))
            continue;
        for (std::int16_t* ref : build_refs(garages.builds[std::size_t(n)])) {
            if (*ref != -1 && (!slot_ref(*ref) || garages.owned[std::size_t(*ref)].part == -1))
                *ref = -1;
        }
    }
    const std::int32_t selected = garages.selected;
    if (selected != -1 && (selected < 0 || selected > 9 || !garage_owned(garages, selected)))
        garages.selected = -1;
    // The status needs no catalogue for the complete bit.
    if (garages.selected != -1) {
        const GarageBuild& b = garages.builds[std::size_t(garages.selected)];
        if (!slot_ref(b.body) || !slot_ref(b.leg) || !slot_ref(b.chip))
            garages.selected = -1;
    }
}
