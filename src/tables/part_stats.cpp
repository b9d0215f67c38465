/*
 * Turns catalogue rows and tune levels into the numbers of one part or of a whole build: weight,
 * durability, capacity, sockets, shots, damage, camouflage and price. A part function checks the
 * part's kind, fetches its row and evaluates that stat's tune curve, while option and paint values
 * are read straight from the row. Build totals come by two paths: weight and durability run over a
 * ResolvedBuild of rows and tunes, and the rest look up owned parts through the slot numbers in a
 * GarageBuild. Nothing here keeps state, so calls may come in any order. A lookup that yields no
 * row counts as 0, but a row number past the end of a table yields that table's first row, and so
 * real numbers.
 */
#include "tables/part_stats.h"

#include <algorithm>
#include <array>

#include "tables/tune_curve.h"

namespace {

// Caps the figure of a single option and, separately, the finished sum of a build.
constexpr float kLaserReductionMax = 100.0f;
constexpr float kLegMinDurability = 100.0f;
constexpr float kOtherClassMinDurability = 100.0f;
// Indexed by body class, 0 to 5; any other class falls back to kOtherClassMinDurability.
constexpr std::array<float, 6> kBodyClassMinDurability = {6000.0f, 4500.0f, 7500.0f,
                                                          9000.0f, 9000.0f, 10500.0f};

// Values past the int32 range give what the x86 truncation gives: the lowest int32.
int32_t truncate_i32(float value)
{
    // The lower bound is the nearest float below -2^31, as floats are 256 apart there, so
    // -2147483648 itself still converts. The test is written as a negated range so that NaN, which
    // fails every comparison, also ends up here instead of reaching a cast with undefined
    // behaviour.
    if (!(value > -2147483904.0f && value < 2147483648.0f)) {
        return INT32_MIN;
    }
    return int32_t(value);
}

// Reads the stored bits as unsigned, so a negative table value becomes a large positive one: -1
// gives about 4294967296, not -1.
float unsigned_to_float(int32_t value)
{
    return float(uint32_t(value));
}

float curve_at(const TuneCurve& curve, int tune)
{
    return part_curve_value(curve, tune);
}

const OptionRow* option_of(const PartCatalogue& catalogue, const OwnedPart& part)
{
    if (part.kind != kPartOption || part.part < 0) {
        return nullptr;
    }
    return catalogue_option(catalogue, part.part);
}

// The kind test has to come before the lookup, because catalogue_weapon takes any kind other than
// 2 as a back weapon. Without it a chip would be given the stats of the back weapon with the same
// row number.
const WeaponRow* weapon_of(const PartCatalogue& catalogue, const OwnedPart& part)
{
    if ((part.kind != kPartArmWeapon && part.kind != kPartBackWeapon) || part.part < 0) {
        return nullptr;
    }
    return catalogue_weapon(catalogue, part.kind, part.part);
}

const LegRow* leg_of(const PartCatalogue& catalogue, const OwnedPart& part)
{
    if (part.kind != kPartLeg || part.part < 0) {
        return nullptr;
    }
    return catalogue_leg(catalogue, part.part);
}

// The option rows of a garage build's occupied option slots.
template <typename Fn>
void for_each_option(const PartCatalogue& catalogue, std::span<const OwnedPart> slots,
                     const GarageBuild& build, Fn&& fn)
{
    for (const int16_t slot : build.option) {
        const OwnedPart* part = owned_part_at(slots, slot);
        if (part == nullptr) {
            continue;
        }
        if (const OptionRow* row = catalogue_option(catalogue, part->part)) {
            fn(*row);
        }
    }
}

} // namespace

float part_weight(const PartCatalogue& catalogue, const OwnedPart& part)
{
    if (part.part < 0) {
        return 0.0f;
    }
    switch (part.kind) {
    case kPartBody:
        if (const BodyRow* row = catalogue_body(catalogue, part.part)) {
            return curve_at(row->weight, part.tune);
        }
        return 0.0f;
    case kPartLeg:
        if (const LegRow* row = catalogue_leg(catalogue, part.part)) {
            return curve_at(row->weight, part.tune);
        }
        return 0.0f;
    case kPartArmWeapon:
    case kPartBackWeapon:
        if (const WeaponRow* row = catalogue_weapon(catalogue, part.kind, part.part)) {
            return curve_at(row->weight, part.tune);
        }
        return 0.0f;
    case kPartChip:
        if (const ChipRow* row = catalogue_chip(catalogue, part.part)) {
            return curve_at(row->weight, part.tune);
        }
        return 0.0f;
    case kPartOption:
        if (const OptionRow* row = catalogue_option(catalogue, part.part)) {
            // An option's weight is a plain number, so its tune has no effect.
            return row->weight;
        }
        return 0.0f;
    default:
        return 0.0f;
    }
}

float leg_capacity(const PartCatalogue& catalogue, const OwnedPart& part)
{
    const LegRow* row = leg_of(catalogue, part);
    return row ? curve_at(row->capacity, part.tune) : 0.0f;
}

// Gives the bare curve value without the class and leg minimums, which build_durability applies.
// The durability shown for a part can therefore be lower than what it adds to a build.
float part_durability(const PartCatalogue& catalogue, const OwnedPart& part)
{
    if (part.part < 0) {
        return 0.0f;
    }
    switch (part.kind) {
    case kPartBody:
        if (const BodyRow* row = catalogue_body(catalogue, part.part)) {
            return curve_at(row->durability, part.tune);
        }
        return 0.0f;
    case kPartLeg:
        if (const LegRow* row = catalogue_leg(catalogue, part.part)) {
            return curve_at(row->durability, part.tune);
        }
        return 0.0f;
    case kPartOption:
        if (const OptionRow* row = catalogue_option(catalogue, part.part)) {
            return unsigned_to_float(row->durability);
        }
        return 0.0f;
    default:
        return 0.0f;
    }
}

int32_t body_sockets(const PartCatalogue& catalogue, const OwnedPart& part)
{
    if (part.kind != kPartBody || part.part < 0) {
        return 0;
    }
    const BodyRow* row = catalogue_body(catalogue, part.part);
    // The fraction is dropped, not rounded: a curve value of 5.9 gives 5 sockets.
    return row ? truncate_i32(curve_at(row->sockets, part.tune)) : 0;
}

float leg_speed(const PartCatalogue& catalogue, const OwnedPart& part)
{
    const LegRow* row = leg_of(catalogue, part);
    return row ? curve_at(row->speed, part.tune) : 0.0f;
}

float leg_jump(const PartCatalogue& catalogue, const OwnedPart& part)
{
    const LegRow* row = leg_of(catalogue, part);
    return row ? curve_at(row->jump, part.tune) : 0.0f;
}

float weapon_resource(const PartCatalogue& catalogue, const OwnedPart& part)
{
    const WeaponRow* row = weapon_of(catalogue, part);
    return row ? std::max(curve_at(row->resource, part.tune), float(row->resource_min)) : 0.0f;
}

int32_t weapon_shots(const PartCatalogue& catalogue, const OwnedPart& part)
{
    const WeaponRow* row = weapon_of(catalogue, part);
    // Truncation comes before the minimum: a curve value of 3.9 becomes 3, and a shots_min of 4
    // then lifts it to 4. A curve value outside the int32 range turns into the lowest int32 and so
    // also ends at shots_min.
    return row ? std::max(truncate_i32(curve_at(row->shots, part.tune)), row->shots_min) : 0;
}

int32_t weapon_recharge_frames(const PartCatalogue& catalogue, const OwnedPart& part)
{
    const WeaponRow* row = weapon_of(catalogue, part);
    return row ? truncate_i32(curve_at(row->recharge_frames, part.tune)) : 0;
}

int32_t weapon_damage(const PartCatalogue& catalogue, const OwnedPart& part)
{
    const WeaponRow* row = weapon_of(catalogue, part);
    return row ? truncate_i32(curve_at(row->damage, part.tune)) : 0;
}

int32_t option_sockets(const PartCatalogue& catalogue, const OwnedPart& part)
{
    const OptionRow* row = option_of(catalogue, part);
    if (row == nullptr) {
        return 0;
    }
    // An option takes up at least one socket, even when its row says 0 or less;
    // build_option_sockets counts by the same rule.
    return row->sockets <= 0 ? 1 : row->sockets;
}

int32_t option_camo_frames(const PartCatalogue& catalogue, const OwnedPart& part)
{
    const OptionRow* row = option_of(catalogue, part);
    return row ? row->camo_frames : 0;
}

int32_t option_camo_recharge(const PartCatalogue& catalogue, const OwnedPart& part)
{
    const OptionRow* row = option_of(catalogue, part);
    return row ? row->camo_recharge : 0;
}

float option_laser_reduction(const PartCatalogue& catalogue, const OwnedPart& part)
{
    const OptionRow* row = option_of(catalogue, part);
    if (row == nullptr) {
        return 0.0f;
    }
    return std::min(float(row->laser_reduction), kLaserReductionMax);
}

// Takes row and tune directly instead of an owned part, so a price can be asked for any row at any
// tune. The tune is ignored for options, colours and stickers. A negative row needs no test here,
// since the lookups return null for it.
float part_price(const PartCatalogue& catalogue, int kind, int row, int tune)
{
    switch (kind) {
    case kPartBody:
        if (const BodyRow* r = catalogue_body(catalogue, row)) {
            return curve_at(r->price, tune);
        }
        return 0.0f;
    case kPartLeg:
        if (const LegRow* r = catalogue_leg(catalogue, row)) {
            return curve_at(r->price, tune);
        }
        return 0.0f;
    case kPartArmWeapon:
    case kPartBackWeapon:
        if (const WeaponRow* r = catalogue_weapon(catalogue, kind, row)) {
            return curve_at(r->price, tune);
        }
        return 0.0f;
    case kPartChip:
        if (const ChipRow* r = catalogue_chip(catalogue, row)) {
            return curve_at(r->price, tune);
        }
        return 0.0f;
    case kPartOption:
        if (const OptionRow* r = catalogue_option(catalogue, row)) {
            return unsigned_to_float(r->price);
        }
        return 0.0f;
    case kPartColor:
    case kPartSticker:
        if (const PaintRow* r = catalogue_paint(catalogue, kind, row)) {
            return unsigned_to_float(r->price);
        }
        return 0.0f;
    default:
        return 0.0f;
    }
}

float build_weight(const PartCatalogue& catalogue, const ResolvedBuild& build)
{
    float total = 0.0f;
    if (const BodyRow* row = catalogue_body(catalogue, build.body)) {
        total += curve_at(row->weight, build.body_tune);
    }
    if (const LegRow* row = catalogue_leg(catalogue, build.leg)) {
        total += curve_at(row->weight, build.leg_tune);
    }
    if (const ChipRow* row = catalogue_chip(catalogue, build.chip)) {
        total += curve_at(row->weight, build.chip_tune);
    }
    // The first two entries are arm weapons and the rest back weapons. The kind must match the
    // position, as the same row number means a different weapon in each table. Rows and tunes are
    // parallel, so one index serves both.
    for (size_t i = 0; i < build.weapon_rows.size(); ++i) {
        const int kind = i < 2 ? kPartArmWeapon : kPartBackWeapon;
        if (const WeaponRow* row = catalogue_weapon(catalogue, kind, build.weapon_rows[i])) {
            total += curve_at(row->weight, build.weapon_tunes[i]);
        }
    }
    for (const int32_t option : build.option_rows) {
        if (const OptionRow* row = catalogue_option(catalogue, option)) {
            total += row->weight;
        }
    }
    return total;
}

// Body and leg are each raised to their minimum before the sum, and options add their plain value.
// A class 2 body at 7000 counts as 7500, a leg at 80 counts as 100, and an option of 50 brings the
// total to 7650. A missing body or leg adds 0, not its minimum. The sum stays in float and is
// truncated once, at the end.
int32_t build_durability(const PartCatalogue& catalogue, const ResolvedBuild& build)
{
    float body_term = 0.0f;
    if (const BodyRow* row = catalogue_body(catalogue, build.body)) {
        // Only the low 8 bits of the class code select the minimum: 0x102 is class 2, giving 7500.
        // The unsigned cast keeps the result within 0 to 255 for negative codes too.
        body_term = std::max(curve_at(row->durability, build.body_tune),
                             body_class_min_durability(int(uint32_t(row->body_class) & 0xffu)));
    }
    float leg_term = 0.0f;
    if (const LegRow* row = catalogue_leg(catalogue, build.leg)) {
        leg_term = std::max(curve_at(row->durability, build.leg_tune), leg_min_durability());
    }
    float total = body_term + leg_term;
    for (const int32_t option : build.option_rows) {
        if (const OptionRow* row = catalogue_option(catalogue, option)) {
            total += unsigned_to_float(row->durability);
        }
    }
    return truncate_i32(total);
}

float garage_build_weight(const PartCatalogue& catalogue, std::span<const OwnedPart> slots,
                          const GarageBuild& build)
{
    ResolvedBuild resolved;
    // Resolving turns slot numbers into rows and tunes, so garage builds and machine builds share
    // one weight calculation.
    build_resolve(resolved, slots, build);
    return build_weight(catalogue, resolved);
}

float garage_build_durability(const PartCatalogue& catalogue, std::span<const OwnedPart> slots,
                              const GarageBuild& build)
{
    ResolvedBuild resolved;
    build_resolve(resolved, slots, build);
    // The total has already been truncated to an integer, so the float returned carries no
    // fraction.
    return float(build_durability(catalogue, resolved));
}

// Starts from the build's leg slot and gives 0 when no owned part is there. Unlike leg_capacity it
// does not test the part's kind, but reads the leg table for whatever the slot holds.
float build_leg_capacity(const PartCatalogue& catalogue, std::span<const OwnedPart> slots,
                         const GarageBuild& build)
{
    const OwnedPart* part = owned_part_at(slots, build.leg);
    if (part == nullptr) {
        return 0.0f;
    }
    const LegRow* row = catalogue_leg(catalogue, part->part);
    return row ? curve_at(row->capacity, part->tune) : 0.0f;
}

int32_t build_body_sockets(const PartCatalogue& catalogue, std::span<const OwnedPart> slots,
                           const GarageBuild& build)
{
    const OwnedPart* part = owned_part_at(slots, build.body);
    if (part == nullptr) {
        return 0;
    }
    const BodyRow* row = catalogue_body(catalogue, part->part);
    return row ? truncate_i32(curve_at(row->sockets, part->tune)) : 0;
}

int32_t build_option_sockets(const PartCatalogue& catalogue, std::span<const OwnedPart> slots,
                             const GarageBuild& build)
{
    int32_t total = 0;
    // Rows with 0, 2 and -1 sockets add 1, 2 and 1, giving 4.
    for_each_option(catalogue, slots, build,
                    [&](const OptionRow& row) { total += row.sockets <= 0 ? 1 : row.sockets; });
    return total;
}

int32_t build_camo_frames(const PartCatalogue& catalogue, std::span<const OwnedPart> slots,
                          const GarageBuild& build)
{
    // Summed modulo 2^32 so that table values cannot overflow a signed sum.
    uint32_t total = 0;
    for_each_option(catalogue, slots, build,
                    [&](const OptionRow& row) { total += uint32_t(row.camo_frames); });
    // A sum within the int32 range comes back unchanged; a larger one wraps, so 2147483647 plus 1
    // reads as -2147483648.
    return int32_t(total);
}

int32_t build_camo_recharge(const PartCatalogue& catalogue, std::span<const OwnedPart> slots,
                            const GarageBuild& build)
{
    uint32_t total = 0;
    for_each_option(catalogue, slots, build,
                    [&](const OptionRow& row) { total += uint32_t(row.camo_recharge); });
    return int32_t(total);
}

float build_laser_reduction(const PartCatalogue& catalogue, std::span<const OwnedPart> slots,
                            const GarageBuild& build)
{
    float total = 0.0f;
    for_each_option(catalogue, slots, build,
                    [&](const OptionRow& row) { total += float(row.laser_reduction); });
    // The cap applies to the sum, not to each option: rows of 120 and -30 give 90, where capping
    // each one first would give 70. There is no lower limit, so a negative sum is returned as it
    // is.
    return std::min(total, kLaserReductionMax);
}

// Class 0 gives 6000 and class 5 gives 10500, while 6 or -1 gives 100. The range test guards the
// array access, as a class taken from a row can be anything up to 255.
float body_class_min_durability(int body_class)
{
    if (body_class < 0 || size_t(body_class) >= kBodyClassMinDurability.size()) {
        return kOtherClassMinDurability;
    }
    return kBodyClassMinDurability[size_t(body_class)];
}

float leg_min_durability()
{
    return kLegMinDurability;
}
