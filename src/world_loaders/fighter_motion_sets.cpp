#include "world_loaders/fighter_motion_sets.h"

#include "packs/pack_library.h"
#include "world/data/battle_data.h"
#include "world_loaders/motion_set_sampling.h"

namespace {

constexpr int kAxisX = 0;
constexpr int kAxisZ = 2;

} // namespace

MotionCurve curve_to_fixed(const MotionChannel& curve)
{
    return motion_curve_from_float(curve);
}

bool load_fighter_motion_sets(BattleData& data, PackLibrary& library, const AssetManifest& manifest,
                              int leg_class, std::int32_t motion_set_id, std::string& error)
{
    const auto fail = [&] {
        error = "leg class " + std::to_string(leg_class) + " motions: " + error;
        return false;
    };
    if (leg_class < 0 || leg_class >= LegClassRecord::kClasses) {
        return fail();
    }
    const auto entry = manifest.find(motion_set_id);
    if (entry == manifest.end()) {
        return fail();
    }
    const PackFile* pack = library.get(entry->second.pack, error);
    if (pack == nullptr) {
        return fail();
    }
    MotionSet set;
    if (!pack_load_motion_set(*pack, motion_set_id, set, error)) {
        return fail();
    }
    LegClassRecord& record = data.leg_classes[leg_class];
    for (int s = 0; s < LegClassRecord::kMotionSlots; ++s) {
        const MotionClip* clip = motion_set_clip(set, s);
        const MotionTrack* track = clip_track(clip, record.timing[s].enabled);
        if (track == nullptr) {
            continue;
        }
        RootMotionSlot& slot = record.root[s];
        slot.x = curve_to_fixed(track->translate[kAxisX]);
        slot.z = curve_to_fixed(track->translate[kAxisZ]);
        slot.valid = 1;
    }
    record.motions_loaded = 1;
    return true;
}
