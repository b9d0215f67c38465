/*
 * Steps a weapon part through rest, opening, firing, holding and closing, one tick per update. A
 * request does not change the state: it leaves the wish in motion_next, and a later update acts on
 * it. Each moving state plays a range of one shared clip, and when weapon_motion_play reports a
 * wrap, the state in motion_next is entered. Parts whose has_states is 0 take a shorter path that
 * plays the clip once and rests.
 */
#include "world/weapons/weapon_motion.h"

#include "world/fighter/track_sample.h"
#include "world/fixed/fixed_point.h"

namespace {

using fixed::kOne;
using fixed::kRadiansToAngle16;              // 2^32 / 2 pi, in 16.16
constexpr std::int32_t kHoldLimit = 5898239; // just under 90 ticks

void set_range(WeaponSlot& s, std::int32_t first, std::int32_t last)
{
    s.motion_first = first;
    s.motion_last = last;
    s.motion_frame = first;
}

// The range and the follow-up of a state being entered.
void enter(WeaponSlot& s, const WeaponMotionDesc& d, std::int32_t state)
{
    s.motion_state = state;
    switch (state) {
    case kWeaponMotionRest:
        set_range(s, 0, d.open_end);
        s.motion_next = kWeaponMotionRest;
        break;
    case kWeaponMotionOpening:
        set_range(s, 0, d.open_end);
        s.motion_next = kWeaponMotionHolding;
        break;
    case kWeaponMotionFiring:
        set_range(s, d.open_end, d.fire_end);
        s.motion_next = kWeaponMotionHolding;
        break;
    case kWeaponMotionClosing:
        set_range(s, d.fire_end, d.end);
        s.motion_next = kWeaponMotionRest;
        break;
    // Holding ends up here: its range and frame stay as they were, and Rest in motion_next stands
    // for no wish yet.
    default:
        s.motion_next = kWeaponMotionRest;
        break;
    }
}

const WeaponMotionDesc::NodeTrack* track_for(const WeaponMotionDesc& d, std::int32_t node)
{
    for (const WeaponMotionDesc::NodeTrack& t : d.tracks) {
        if (t.node == node) {
            return &t;
        }
    }
    return nullptr;
}

void play_and_follow(WeaponSlot& s, const WeaponMotionDesc& d, std::int32_t (*tr)[3], std::uint32_t (*rot)[3],
                     std::int32_t count)
{
    if (weapon_motion_play(s, d, tr, rot, count)) {
        s.motion_hold = 0;
        // The state is passed by value, so enter can overwrite motion_next while still working
        // from the old one.
        enter(s, d, s.motion_next);
    }
}

} // namespace

void weapon_motion_reset(WeaponSlot& s, const WeaponMotionDesc& d)
{
    s.motion_frame = 0;
    s.motion_first = 0;
    s.motion_last = d.end;
    s.motion_state = kWeaponMotionRest;
    s.motion_next = kWeaponMotionRest;
    s.motion_hold = 0;
}

void weapon_motion_request(WeaponSlot& s, const WeaponMotionDesc& d, std::int32_t wish)
{
    // A fire wish during the firing motion stops here, so the clip is not restarted.
    if (wish == s.motion_state) {
        return;
    }
    if (d.has_states == 0) {
        if (wish == kWeaponMotionFiring) {
            s.motion_next = kWeaponMotionFiring;
        }
        return;
    }
    switch (s.motion_state) {
    case kWeaponMotionRest:
        if (wish == kWeaponMotionOpening || wish == kWeaponMotionFiring) {
            // A closed part has to open first, so a fire wish turns into Opening; the firing range
            // plays only after another fire wish arrives in Holding.
            s.motion_next = kWeaponMotionOpening;
        }
        break;
    case kWeaponMotionOpening:
        if (wish == kWeaponMotionClosing) {
            s.motion_next = kWeaponMotionClosing;
            s.motion_frame = s.motion_first;
        }
        break;
    case kWeaponMotionFiring:
        if (wish == kWeaponMotionClosing) {
            s.motion_next = kWeaponMotionClosing;
        }
        break;
    case kWeaponMotionHolding:
        if (wish == kWeaponMotionFiring || wish == kWeaponMotionClosing) {
            s.motion_next = wish;
        }
        break;
    case kWeaponMotionClosing:
        if (wish == kWeaponMotionOpening || wish == kWeaponMotionFiring) {
            s.motion_next = kWeaponMotionOpening;
        } else if (wish == kWeaponMotionRest) {
            s.motion_next = kWeaponMotionRest;
        }
        break;
    default:
        break;
    }
}

bool weapon_motion_play(WeaponSlot& s, const WeaponMotionDesc& d, std::int32_t (*tr)[3],
                        std::uint32_t (*rot)[3], std::int32_t count)
{
    if (d.has_tracks != 0) {
        // Sampling never goes past the clip's end, whatever the frame counter holds.
        const std::int32_t time = s.motion_frame < d.end ? s.motion_frame : d.end;
        for (std::int32_t node = 1; node < count; ++node) {
            const WeaponMotionDesc::NodeTrack* t = track_for(d, node);
            if (t == nullptr) {
                continue;
            }
            for (int i = 0; i < 3; ++i) {
                if ((t->flags & WeaponMotionDesc::NodeTrack::kCurveBits[i]) != 0) {
                    const std::int64_t a =
                        fixed::round16(std::int64_t{track_sample(t->curves[i], time)} * kRadiansToAngle16);
                    // Drops the low 16 bits towards zero, so -70000 becomes -65536; the cast then
                    // wraps negative angles into the unsigned turn.
                    rot[node][i] = static_cast<std::uint32_t>(a - a % kOne);
                }
                // Entries 0 to 2 of kCurveBits flag rotations and 3 to 5 translations; an
                // unflagged channel keeps the value the caller passed in.
                if ((t->flags & WeaponMotionDesc::NodeTrack::kCurveBits[3 + i]) != 0) {
                    tr[node][i] = track_sample(t->curves[3 + i], time);
                }
            }
        }
    }
    bool wrapped = false;
    // The last frame was applied by this very call, so it is shown before the range wraps.
    if (s.motion_frame >= s.motion_last) {
        s.motion_frame = s.motion_first;
        wrapped = true;
    }
    s.motion_frame += kOne;
    if (s.motion_frame > s.motion_last) {
        // Lands the counter exactly on a fractional end: with last at 2.5, frame 2 would step to
        // 3, is put back to 1.5, then reaches 2.5 and wraps on the call after.
        s.motion_frame = s.motion_last - kOne;
        wrapped = false;
    }
    return wrapped;
}

void weapon_motion_update(WeaponSlot& s, const WeaponMotionDesc& d, bool seated, std::int32_t (*tr)[3],
                          std::uint32_t (*rot)[3], std::int32_t count)
{
    if (d.has_states == 0) {
        if (s.motion_next == kWeaponMotionFiring) {
            // A part without open and close states has no open or fire ends: each shot
            // replays the range the reset gave it, its whole clip.
            s.motion_state = kWeaponMotionFiring;
            s.motion_next = kWeaponMotionRest;
            s.motion_frame = s.motion_first;
        } else if (s.motion_state != kWeaponMotionFiring) {
            return;
        }
        if (weapon_motion_play(s, d, tr, rot, count)) {
            s.motion_state = kWeaponMotionRest;
        }
        return;
    }
    switch (s.motion_state) {
    case kWeaponMotionRest:
        // An opening wish stays in motion_next until the part is seated.
        if (s.motion_next == kWeaponMotionOpening && seated) {
            enter(s, d, kWeaponMotionOpening);
            play_and_follow(s, d, tr, rot, count);
        }
        break;
    case kWeaponMotionHolding:
        if (s.motion_next == kWeaponMotionFiring) {
            enter(s, d, kWeaponMotionFiring);
        } else if (s.motion_next == kWeaponMotionClosing) {
            enter(s, d, kWeaponMotionClosing);
        } else {
            s.motion_hold += kOne;
            // The count grows by 65536 per waiting tick: 89 ticks make 5832704 and keep holding,
            // the 90th makes 5898240 and closes the part.
            if (s.motion_hold <= kHoldLimit) {
                return;
            }
            weapon_motion_request(s, d, kWeaponMotionClosing);
            enter(s, d, s.motion_next);
            s.motion_hold = 0;
        }
        // The state just entered plays its first frame in the same tick.
        play_and_follow(s, d, tr, rot, count);
        break;
    default:
        play_and_follow(s, d, tr, rot, count);
        break;
    }
}
