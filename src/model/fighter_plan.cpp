/*
 * Works out what one build needs for loading: a class for each part, then the packs, models,
 * paint, sticker, graphs and motions those classes lead to. Class, model and motion lookups go
 * through entry_at, so -1 means nothing there and passes on from one table to the next. Each pack
 * obtained is held in the plan and its name noted in opened, which the two closing functions use
 * to erase packs from the library. Closing keeps the ids and names in the plan; releasing resets
 * it entirely.
 */
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/build_row.h"
#include "model/fighter_load.h"
#include "model/part_pack_name.h"
#include "packs/fighter_table.h"
#include "packs/pack_library.h"

namespace {

constexpr std::string_view kPartPrefixes[kFighterPartCount] = {"body",  "leg",    "arm_a",
                                                               "arm_b", "back_a", "back_b"};
constexpr std::string_view kPaintPrefix = "paint";
// A body of this class carries this weapon class in an empty back slot.
constexpr std::int32_t kBackWeaponBodyClass = 2;
constexpr std::int32_t kBodyBackWeaponClass = 30;
// Colours 0 to 56 are accepted if the class's own list is that long; any other number falls back
// to the list's first colour.
constexpr std::int32_t kLastColour = 56;
// Stickers 0 to 205 map to assets 1349 to 1554.
constexpr std::int32_t kLastSticker = 205;
// Sticker n's texture set is manifest asset n + this.
constexpr std::int32_t kStickerAssetBase = 1349;

// The table's entry at index; -1 for a negative index or one past the end.
std::int32_t entry_at(const std::vector<std::int32_t>& list, std::int64_t index)
{
    if (index < 0 || index >= std::int64_t(list.size()))
        return -1;
    return list[std::size_t(index)];
}

const std::vector<std::int32_t>& part_models(const FighterTable& table, std::size_t part)
{
    // The order has to match FighterPart, since part is the index.
    const std::vector<std::int32_t>* lists[kFighterPartCount] = {&table.body_models,   &table.leg_models,
                                                                 &table.arm_a_models,  &table.arm_b_models,
                                                                 &table.back_a_models, &table.back_b_models};
    return *lists[part];
}

// A blob of the texture set's first picture, read from the named pack when the library has it.
void blob_take(TextureBlob& blob, FighterLoadPlan& plan, PackLibrary& packs, const std::string& pack_name,
               const ManifestEntry& set, std::string& error)
{
    // A pack that cannot be held leaves blob.pack null, though the name is still set. Only packs
    // obtained go into opened, so closing does not erase one this plan failed to get.
    blob.pack = packs.hold(pack_name, error);
    if (blob.pack != nullptr)
        plan.opened.push_back(pack_name);
    blob.name = set.dir + "/00.png";
}

void paint_plan(FighterLoadPlan& plan, const FighterTable& table, const BuildRow& row,
                const AssetManifest& manifest, PackLibrary& packs, std::int32_t paint_class,
                std::string& error)
{
    // paint_class must not be negative here; the caller sees to that. A class past the table, or
    // one with no colours, leaves the plan without paint and is no failure.
    if (paint_class >= std::int32_t(table.part_paints.size()))
        return;
    const std::vector<std::int32_t>& colours = table.part_paints[std::size_t(paint_class)];
    if (colours.empty())
        return;
    const bool colour_ok =
        row.colour >= 0 && row.colour <= kLastColour && row.colour < std::int32_t(colours.size());
    const auto set = manifest.find(colours[colour_ok ? std::size_t(row.colour) : 0]);
    if (set == manifest.end() || set->second.dir.empty())
        return;
    blob_take(plan.paint, plan, packs, part_pack_name(kPaintPrefix, paint_class), set->second, error);
}

void sticker_plan(const SceneFighter& fighter, FighterLoadPlan& plan, const FighterTable& table,
                  const BuildRow& row, const AssetManifest& manifest, PackLibrary& packs, std::string& error)
{
    plan.sticker_model = entry_at(table.body_sticker_models, fighter.classes[kPartBody]);
    // A sticker needs a model, a number in range and the body's pack; if one is lacking, the model
    // id goes back to -1.
    if (plan.sticker_model < 0 || row.sticker < 0 || row.sticker > kLastSticker ||
        !plan.part_packs[kPartBody]) {
        plan.sticker_model = -1;
        return;
    }
    const auto set = manifest.find(row.sticker + kStickerAssetBase);
    // Without a texture set the sticker model is still read.
    if (set == manifest.end() || set->second.pack.empty())
        return;
    blob_take(plan.sticker, plan, packs, set->second.pack, set->second, error);
}

void graphs_and_motions(SceneFighter& fighter, FighterLoadPlan& plan, const FighterTable& table)
{
    const std::int32_t leg = fighter.classes[kPartLeg];
    fighter.leg_graph = entry_at(table.leg_graphs, leg);
    fighter.arm_a_graph = entry_at(table.arm_a_graphs, fighter.classes[kPartArmA]);
    fighter.arm_b_graph = entry_at(table.arm_b_graphs, fighter.classes[kPartArmB]);
    plan.motion_ids[kMotionLeg] = entry_at(table.leg_motions, leg);
    plan.motion_ids[kMotionBody] = entry_at(table.body_motions, fighter.classes[kPartBody]);
    const std::int32_t arm_a = entry_at(table.arm_motion_class, fighter.classes[kPartArmA]);
    const std::int32_t arm_b = entry_at(table.arm_motion_class, fighter.classes[kPartArmB]);
    // The index is the arm's motion class plus twice the leg class: motion class 1 with leg class
    // 3 reads entry 1 + 6 = 7.
    plan.motion_ids[kMotionArmA] =
        arm_a < 0 ? -1 : entry_at(table.arm_a_motions, std::int64_t(arm_a) + 2 * leg);
    plan.motion_ids[kMotionArmB] =
        arm_b < 0 ? -1 : entry_at(table.arm_b_motions, std::int64_t(arm_b) + 2 * leg);
}

// Why a build's body or legs have no class, naming the list of the table's file that the
// build's part number finds nothing usable in: a damaged file has no other trace by the time
// the fight loads.
std::string no_class_reason(const std::vector<std::int32_t>& classes, const char* list, std::int64_t index)
{
    const std::string where = std::string(list) + " of " + kFighterAssetsSource;
    // A part number outside the list, such as 12 in a list of 10, is reported as a missing row
    // with the list's size; otherwise the row exists and its class is quoted.
    if (index < 0 || index >= std::int64_t(classes.size()))
        return where + " has no row " + std::to_string(index) + " (it holds " +
               std::to_string(classes.size()) + ")";
    return where + " row " + std::to_string(index) + " gives class " +
           std::to_string(classes[std::size_t(index)]);
}

} // namespace

bool build_report_and_parts(SceneFighter& fighter, FighterLoadPlan& plan, const FighterTable& table,
                            int build, const AssetManifest& manifest, PackLibrary& packs, std::string& error,
                            bool allow_partial)
{
    if (build < 0 || build >= std::int64_t(table.builds.size())) {
        error = "no build row " + std::to_string(build) + " in " + kFighterAssetsSource;
        return false;
    }
    const BuildRow& row = table.builds[std::size_t(build)];
    fighter.table = &table;
    fighter.build = build;
    std::array<std::int32_t, kFighterPartCount>& classes = fighter.classes;
    classes[kPartBody] = entry_at(table.body_classes, row.body);
    classes[kPartLeg] = entry_at(table.leg_classes, row.leg);
    classes[kPartArmA] = entry_at(table.arm_classes, row.weapons[0]);
    classes[kPartArmB] = entry_at(table.arm_classes, row.weapons[1]);
    classes[kPartBackA] = entry_at(table.back_classes, row.weapons[2]);
    classes[kPartBackB] = entry_at(table.back_classes, row.weapons[3]);
    // Done before packs are opened, so the filled-in back weapons load like chosen ones. Only a
    // negative weapon number counts as an empty slot; a number whose lookup gave -1 stays without
    // a class.
    if (classes[kPartBody] == kBackWeaponBodyClass) {
        if (row.weapons[2] < 0)
            classes[kPartBackA] = kBodyBackWeaponClass;
        if (row.weapons[3] < 0)
            classes[kPartBackB] = kBodyBackWeaponClass;
    }
    std::printf("build %d %s: body class %d, leg class %d, weapon classes %d %d %d %d, colour %d\n", build,
                row.name.c_str(), int(classes[kPartBody]), int(classes[kPartLeg]), int(classes[kPartArmA]),
                int(classes[kPartArmB]), int(classes[kPartBackA]), int(classes[kPartBackB]), int(row.colour));
    std::fflush(stdout);
    // With allow_partial a missing body or leg class is let through, and the loop below skips that
    // part.
    if (!allow_partial && (classes[kPartBody] < 0 || classes[kPartLeg] < 0)) {
        error = "build " + std::to_string(build) + " has no body or legs: " +
                (classes[kPartBody] < 0 ? no_class_reason(table.body_classes, "body-classes", row.body)
                                        : no_class_reason(table.leg_classes, "leg-classes", row.leg));
        return false;
    }

    for (std::size_t part = 0; part < kFighterPartCount; ++part) {
        if (classes[part] < 0) {
            plan.part_models[part] = -1;
            continue;
        }
        plan.part_models[part] = entry_at(part_models(table, part), classes[part]);
        const std::string name = part_pack_name(kPartPrefixes[part], classes[part]);
        plan.part_packs[part] = packs.hold(name, error);
        // One part pack that cannot be held ends the load and gives back those already taken. The
        // reason is copied first because releasing resets the plan, and plan.error with it, should
        // error refer to that string.
        if (plan.part_packs[part] == nullptr) {
            const std::string reason = error;
            fighter_packs_release(plan, packs);
            error = reason;
            return false;
        }
        plan.opened.push_back(name);
    }

    // Paint follows the legs' class, and the body's only without legs: leg class 7 with body class
    // 3 takes paint class 7. A partial build with neither uses class 0 if the table has paints.
    std::int32_t paint_class = classes[kPartLeg] >= 0 ? classes[kPartLeg] : classes[kPartBody];
    if (paint_class < 0 && allow_partial && !table.part_paints.empty())
        paint_class = 0;
    if (paint_class >= 0) {
        paint_plan(plan, table, row, manifest, packs, paint_class, error);
        sticker_plan(fighter, plan, table, row, manifest, packs, error);
    } else {
        plan.sticker_model = -1;
    }
    graphs_and_motions(fighter, plan, table);
    // A failed paint or sticker pack may have left text in error; neither stops the load, so it is
    // cleared before success is returned.
    error.clear();
    return true;
}

// Models, motion ids and picture names remain in the plan afterwards. With opened emptied, a
// second call erases nothing.
void fighter_packs_close(FighterLoadPlan& plan, PackLibrary& packs)
{
    for (const std::string& name : plan.opened)
        packs.erase(name);
    plan.opened.clear();
    for (std::shared_ptr<const PackFile>& pack : plan.part_packs)
        pack.reset();
    plan.paint.pack.reset();
    plan.sticker.pack.reset();
}

void fighter_packs_release(FighterLoadPlan& plan, PackLibrary& packs)
{
    // The names live in the plan, so the library is dealt with before the plan is reset.
    for (const std::string& name : plan.opened)
        packs.erase(name);
    plan = FighterLoadPlan{};
}
