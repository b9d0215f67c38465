/*
 * Returns a fighter slot and its battle state to a starting condition. world_reset_fighter clears
 * the state, asks fighter_start_point for a place, then takes the computer or the seated path by
 * the sign of the entrant's player number. Both paths rebuild the slot with fighter_slot_init,
 * which wipes it, and only then apply their own settings. The start point index travels along: 0
 * or more normally begins an entry sequence, while a negative one goes straight to fighting. The
 * build comes from the battle state, so world_store_fighter_build has to fill it before a reset.
 */
#include "world/fighter/fighter_reset.h"

#include <algorithm>
#include <cstring>

#include "world/ai/ai_pilot.h"
#include "world/data/battle_data.h"
#include "world/fighter/fighter_mobility.h"
#include "world/fighter/fighter_slot_valid.h"
#include "world/fighter/pad_controls.h"
#include "world/fighter/unit_reset.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/rand_draws.h"
#include "world/flow/battle_bookkeeping.h"
#include "world/flow/battle_phases.h"
#include "world/flow/rumble_entries.h"
#include "world/pose/fighter_pose_step.h"
#include "world/weapons/camouflage.h"
#include "world/world.h"

namespace {

using fixed::kOne;
constexpr std::int32_t kStandingState = 11;
constexpr std::int32_t kStandingMotion = 28;
constexpr std::int32_t kNoCamouflage = 11;
constexpr std::int32_t kDefaultCameraMode = 1;
constexpr std::int32_t kCameraModes = 6;
constexpr std::int32_t kPhaseStory = 0;
constexpr std::int32_t kFreePlayWeapons = 1;
constexpr std::int32_t kFreePlayCamouflage = 2;
constexpr std::int32_t kFreePlayPractice = 3;
constexpr std::int32_t kStateEntering = 1;
constexpr std::int32_t kStateEnding = 8;
constexpr std::int32_t kStateWeaponsCourse = 35;
constexpr std::int32_t kStateCamouflageCourse = 42;
constexpr std::int32_t kStateBasicCourse = 24;
constexpr std::int32_t kEntryTimer = 540 * kOne;
constexpr std::int32_t kEntryProtect = 300 * kOne;
constexpr std::int32_t kEntryWait = 120 * kOne;
constexpr std::uint32_t kFreePlayPilotLocks = 0xFFFFC03F;
constexpr std::uint32_t kAllLocked = 0xFFFFFFFF;
constexpr std::int32_t kDefaultButtons[8] = {5, 4, 1, 3, 7, 6, 0, 2};
// State timer through the per-other-slot marks.
constexpr std::size_t kClearedStateBytes = 58;

BattleSlotEntry& entrant_of(World& world, std::int32_t slot)
{
    // Clamping keeps a group outside 0..3 from indexing past the table: -1 reads group 0 and 7
    // reads group 3. The slot isn't checked here, so callers do that first.
    return world.rumble[std::clamp(world.battle_state.rumble_group, 0, 3)].roster[slot];
}

// The stage gate a start point opens into; an unusable gate counts as shut.
bool start_gate_shut(const StageState& stage, std::int32_t gate)
{
    if (stage.active == 0 || gate < 0 || gate > 3 || stage.gates[gate] == -1) {
        return true;
    }
    const std::int32_t prop = stage.gates[gate];
    if (prop < 0 || prop >= StageState::kProps) {
        return true;
    }
    return stage.props[prop].state == 0;
}

// Hands i back unchanged even when it fell back to another place, because callers use its sign to
// choose between entering and fighting. An index past the end takes the position of point 0, and
// an empty table gives a default place.
std::int32_t take_point(const std::vector<StartPoint>& points, std::int32_t i, StartPlace& place)
{
    if (points.empty()) {
        place = StartPlace{};
        return i;
    }
    const StartPoint& p = i >= 0 && static_cast<std::size_t>(i) < points.size()
                              ? points[static_cast<std::size_t>(i)]
                              : points[0];
    place = StartPlace{p.x, p.y, p.z, p.heading};
    return i;
}

bool drop_kind(std::int32_t kind)
{
    return kind != 0 && kind != 1 && kind != 6 && kind != 7;
}

// Starts the entry sequence. It copies the fighter's position and heading as the target, so it
// must run after fighter_slot_init has placed the fighter; the start point index is kept in
// partner.
void place_values(BattleSlotState& s, FighterSlot& f, std::int32_t i)
{
    s.battle_state = kStateEntering;
    s.sub_phase = 0;
    s.state_timer = kEntryTimer;
    f.combat.protect_timer = kEntryProtect;
    for (int k = 0; k < 3; ++k) {
        s.target_point[k] = f.position[k];
    }
    s.target_heading = static_cast<std::int32_t>(f.heading);
    s.partner = i;
    s.wait_timer = kEntryWait;
}

void fighting_values(BattleSlotState& s)
{
    s.partner = 0;
    s.battle_state = 0;
    s.sub_phase = 1;
}

// The finale's durability and broken parts overwrite those of a fresh fighter, so this too must
// follow fighter_slot_init, or the wipe there would lose them.
void ending_entry(World& world, BattleSlotState& s, FighterSlot& f)
{
    world.battle_state.letterbox_mode = 1;
    s.battle_state = kStateEnding;
    s.sub_phase = 0;
    if (world.story.finale_set != 0) {
        f.combat.durability = world.story.finale_durability;
        for (int k = 0; k < 4; ++k) {
            f.combat.broken[k] = world.story.finale_broken[k];
        }
    }
}

void reset_computer_pilot(World& world, std::int32_t a, std::int32_t i, const StartPlace& place)
{
    const BattleSlotEntry& e = entrant_of(world, a);
    BattleSlotState& s = world.battle_state.slots[a];
    FighterSlot& f = world.fighters[a];
    const bool free_play = world.battle_state.front_end_state == kFrontEndFreePlay;

    // Seat -1 marks a fighter without a player. Everything set on f below has to come after this
    // call, which zeroes the whole slot.
    fighter_slot_init(f, *world.battle_data, a, -1, s.build, s.loadout_id, place);
    f.controls_locked = free_play ? 1 : 0;
    f.combat.entrant_value = e.value;
    ai_pilot_init(world, a, e.level, e.ai_profile);
    s.wait_timer = 0;
    // With no start point index there is no entry sequence, and the free play settings further
    // down are passed over as well.
    if (i < 0) {
        fighting_values(s);
        return;
    }
    place_values(s, f, i);
    if (!free_play) {
        return;
    }
    // In free play the opponent stands idle: no pilot, no buttons, centred sticks, and the entry
    // protection that place_values just gave is taken away again.
    s.no_pilot = 1;
    f.buttons = 0;
    f.lock_button_mask = kFreePlayPilotLocks;
    f.combat.protect_timer = 0;
    f.stick_forward = f.stick_turn = f.stick_aim = f.stick_side = 0;
    // The camouflage course skips the entry sequence, so the state place_values set is turned back
    // into the fighting one.
    if (world.battle_state.free_play_mode == kFreePlayCamouflage) {
        s.battle_state = 0;
        s.sub_phase = 1;
        s.partner = 0;
    }
}

void reset_seated(World& world, std::int32_t a, std::int32_t i, const StartPlace& place)
{
    const BattleSlotEntry& e = entrant_of(world, a);
    BattleState& bs = world.battle_state;
    BattleSlotState& s = bs.slots[a];
    FighterSlot& f = world.fighters[a];
    const bool free_play = bs.front_end_state == kFrontEndFreePlay;

    bs.fighter_resets += 1;
    // The mask limits the seat to 0..3, which keeps the button and control tables below in range.
    const std::int32_t seat = e.player & 3;
    fighter_slot_init(f, *world.battle_data, a, seat, s.build, s.loadout_id, place);
    f.controls_locked = free_play ? 1 : 0;
    // Outside versus play the view saved in the profile is restored, with mode 1 for a value
    // outside 0..5. In versus play the default from fighter_slot_init stands.
    if (world.vs.active == 0) {
        std::int32_t mode = world.profile.camera_view;
        if (mode < 0 || mode >= kCameraModes) {
            mode = kDefaultCameraMode;
        }
        f.camera.mode = mode;
        f.camera.target_mode = mode;
        f.camera.transition = 0;
    }
    const PlayerButtons& pb = world.player_buttons[seat];
    init_pad_button_map(pb.buttons, f.button_map);
    // Bit 4 is added when the player's control setting is 0; the other bits come from the button
    // pairs.
    f.control_flags = pair_zero_mask(pb) | (world.player_controls[seat] == 0 ? 4 : 0);
    if (free_play) {
        // In free play the beginner setting counts only in practice mode; the other courses run
        // without it.
        f.camo.beginner = bs.free_play_mode == kFreePlayPractice && pb.beginner != 0 ? 1 : 0;
    } else {
        f.camo.beginner = pb.beginner != 0 ? 1 : 0;
    }
    f.combat.entrant_value = e.value;
    s.wait_timer = 0;

    if (!free_play) {
        // The ending phase is tested before the index, so a reset during the ending never starts
        // an entry sequence even if a start point was found.
        if (world.battle_phase == kPhaseEnding) {
            ending_entry(world, s, f);
        } else if (i >= 0) {
            place_values(s, f, i);
        } else {
            fighting_values(s);
        }
        return;
    }
    // Must precede the switch, since ending_entry may turn the letterbox on again in practice
    // mode.
    bs.letterbox_mode = 0;
    s.sub_phase = 0;
    switch (bs.free_play_mode) {
    case kFreePlayCamouflage:
        s.battle_state = kStateCamouflageCourse;
        break;
    case kFreePlayWeapons:
        s.battle_state = kStateWeaponsCourse;
        break;
    case kFreePlayPractice:
        if (world.battle_phase == kPhaseEnding) {
            ending_entry(world, s, f);
        } else if (i >= 0) {
            place_values(s, f, i);
            // During the practice entry the player can't steer yet: the axis entries are cleared
            // and all button bits are set in the lock mask. This follows fighter_slot_init, which
            // would otherwise erase the mask.
            for (std::uint8_t& axis : f.lock_axis) {
                axis = 0;
            }
            f.lock_button_mask = kAllLocked;
        } else {
            fighting_values(s);
        }
        break;
    default:
        s.battle_state = kStateBasicCourse;
        break;
    }
}

} // namespace

// Fills place and returns the start point index, or -1 when the place came from elsewhere or none
// was found. Computer entrants get a random location outside story and replay, and in those phases
// a special point, a stored position or a random start point, in that order. Seated players use
// the point chosen for their seat. It can advance the random table and clear the entry's start
// flag, so calling it twice may give two different places.
std::int32_t fighter_start_point(World& world, std::int32_t a, StartPlace& place)
{
    place = StartPlace{};
    if (!fighter_slot_valid(a)) {
        return -1;
    }
    BattleSlotEntry& e = entrant_of(world, a);
    static const std::vector<StartPoint> kNoPoints;
    static const std::vector<StageLocation> kNoLocations;
    const std::vector<StartPoint>& points = world.battle_data ? world.battle_data->start_points : kNoPoints;
    const std::vector<StageLocation>& locations =
        world.battle_data ? world.battle_data->stage_locations : kNoLocations;
    const std::int32_t n = static_cast<std::int32_t>(points.size());
    const BattleState& bs = world.battle_state;
    const bool free_play = bs.front_end_state == kFrontEndFreePlay;

    if (e.player == -1 || e.player == -2) {
        if (world.battle_phase != kPhaseStory && world.battle_phase != kPhaseReplay) {
            if (free_play && n > 0) {
                // Free play spreads slots over the points without a random draw: with 4 points,
                // slot 5 takes point 1.
                return take_point(points, a % n, place);
            }
            const std::int32_t r = rand_table_next(world_rand_table(world), world.random);
            const std::int32_t m = static_cast<std::int32_t>(locations.size());
            if (m == 0) {
                return -1;
            }
            const std::int32_t first = r < 0 ? 0 : r % m;
            std::int32_t pick = first;
            // Walks once round the locations from the drawn one to the first whose kind passes
            // drop_kind. With 5 locations and a draw of 13 the order is 3, 4, 0, 1, 2; if none
            // passes, the drawn one is used.
            for (std::int32_t t = 0; t < m; ++t) {
                const std::int32_t j = (first + t) % m;
                if (drop_kind(locations[static_cast<std::size_t>(j)].kind)) {
                    pick = j;
                    break;
                }
            }
            const StageLocation& l = locations[static_cast<std::size_t>(pick)];
            place.x = l.x;
            place.y = l.y;
            place.z = l.z;
            return -1;
        }
        if (world_entry_is_special(world) && bs.special_start_point >= 0 && bs.special_start_point < n) {
            return take_point(points, bs.special_start_point, place);
        }
        if (e.start_flag != 0) {
            place.x = e.start[0];
            place.y = e.start[1];
            place.z = e.start[2];
            // The stored position serves one reset only; the next one falls through to a random
            // start point.
            e.start_flag = 0;
            return -1;
        }
        // The draw comes before the test for an empty table, so the random sequence moves on by
        // one either way.
        const std::int32_t r = rand_table_next(world_rand_table(world), world.random);
        if (n == 0) {
            // No start points: the fighter stands at the origin.
            return -1;
        }
        std::int32_t i = r % n;
        // Steps on while the point's gate is open, so the fighter gets a point with a shut gate.
        // Points from 4 up have no gate and count as shut: from point 2 with gates 2 and 3 open,
        // it settles on 4. If all are open, n steps lead back to the drawn point.
        for (std::int32_t t = 0; t < n && !start_gate_shut(world.stage, i); ++t) {
            i = (i + 1) % n;
        }
        return take_point(points, i, place);
    }

    // The other free play courses use no start point, so the fighter keeps the default place set
    // at the top.
    if (free_play && bs.free_play_mode != kFreePlayPractice) {
        return -1;
    }
    return take_point(points, bs.start_points[e.player & 3], place);
}

// Builds a complete slot from zero; nothing the slot held before survives. The order matters:
// mobility comes before the motion timing that depends on the leg class, and the position and head
// height are set before the pose refresh.
void fighter_slot_init(FighterSlot& f, const BattleData& data, std::int32_t slot, std::int32_t seat,
                       const FighterBuildRecord& build, std::int32_t loadout_id, const StartPlace& place)
{
    std::memset(static_cast<void*>(&f), 0, sizeof f);

    f.camera.mode = kDefaultCameraMode;
    f.camera.target_mode = kDefaultCameraMode;
    f.camera.shake_b = static_cast<std::uint32_t>(kOne);
    f.camo.camo_state = kNoCamouflage;
    f.camo.camo_lock_hit = kDefaultLockHit;
    // For these fields zero is a real kind, part or slot number, so the wiped value has to be
    // replaced by -1.
    for (std::int32_t& kind : f.picked_crate_kinds) {
        kind = -1;
    }
    for (FighterPose::AttachPoint& p : f.pose.attach_points) {
        p.kind = -1;
        p.part = -1;
        p.slot = -1;
    }
    f.motion_marker = -1;
    f.move_state = kStandingState;
    f.motion = kStandingMotion;
    f.previous_motion = -1;

    f.in_use = 1;
    f.index = slot;
    f.seat = seat;
    f.loadout_id = loadout_id;

    init_pad_button_map(kDefaultButtons, f.button_map);
    f.control_flags = 0;

    fighter_mobility(f, data, build);

    // Previous and current position start equal, so the jump to the new place doesn't look like
    // movement.
    f.position[0] = f.previous_position[0] = place.x;
    f.position[1] = f.previous_position[1] = place.y;
    f.position[2] = f.previous_position[2] = place.z;
    f.heading = place.heading;
    f.camera.yaw = place.heading;
    // The eye sits one unit above the start position. Adding as unsigned lets an extreme height
    // wrap instead of overflowing a signed value.
    const std::uint32_t eye[3] = {static_cast<std::uint32_t>(place.x),
                                  static_cast<std::uint32_t>(place.y) + static_cast<std::uint32_t>(kOne),
                                  static_cast<std::uint32_t>(place.z)};
    for (int k = 0; k < 3; ++k) {
        f.camera.eye[k] = eye[k];
        f.camera.target[k] = eye[k];
    }
    f.move_state = kStandingState;
    f.motion = kStandingMotion;
    // leg_class was zeroed above and filled by fighter_mobility; the clamp keeps an unexpected
    // class inside the timing table.
    const MotionTimingRow& timing =
        data.leg_classes[std::clamp(f.leg_class, 0, LegClassRecord::kClasses - 1)].timing[kStandingMotion];
    f.motion_timing[0] = timing.enabled;
    f.motion_timing[1] = timing.phase_a;
    f.motion_timing[2] = timing.phase_b;
    f.motion_timing[3] = timing.phase_end;

    unit_reset(f, data, build);
    // A build without a model keeps its head one leg radius up; the refresh puts it
    // where the model has it, with the sight point and the rest pose, before the first step.
    f.head_height = f.leg_radius;
    unit_pose_refresh(f, data);
}

void fighter_reset_from_table(FighterSlot& fighter, const BattleData& data, std::int32_t slot,
                              std::int32_t seat, std::int32_t build_index, const StartPlace& place)
{
    const std::vector<FighterBuildRecord>& builds = data.core.builds;
    // An empty table leaves this zeroed record in use, and an index out of range takes the first
    // build. The loadout id still receives the index as it was passed.
    FighterBuildRecord build{};
    if (!builds.empty()) {
        build = build_index >= 0 && static_cast<std::size_t>(build_index) < builds.size()
                    ? builds[static_cast<std::size_t>(build_index)]
                    : builds[0];
    }
    fighter_slot_init(fighter, data, slot, seat, build, build_index, place);
}

void fighter_build_record_init(FighterBuildRecord& b, const BattleSlotEntry& e)
{
    b.body = e.body.id;
    b.body_tune = e.body.tune;
    b.leg = e.leg.id;
    b.leg_tune = e.leg.tune;
    b.chip = e.chip.id;
    b.chip_tune = e.chip.tune;
    for (int k = 0; k < 4; ++k) {
        b.weapons[k] = e.weapons[k].id;
        b.weapon_tunes[k] = e.weapons[k].tune;
    }
    b.color = e.color;
    b.sticker = e.sticker;
    for (int k = 0; k < 10; ++k) {
        b.options[k] = e.options[k];
    }
}

void world_store_fighter_build(World& world, std::int32_t slot)
{
    if (!fighter_slot_valid(slot)) {
        return;
    }
    const BattleSlotEntry& e = entrant_of(world, slot);
    BattleSlotState& s = world.battle_state.slots[slot];
    fighter_build_record_init(s.build, e);
    // Without an opponent on the ticket, or without a roster, the loadout id stays as it was; only
    // the build is replaced.
    if (e.ticket.opponent >= 0 && world.roster != nullptr) {
        s.loadout_id = rumble_opponent_loadout(*world.roster, e.ticket.opponent);
    }
}

void world_reset_fighter(World& world, std::int32_t a)
{
    if (!fighter_slot_valid(a) || !world.battle_data) {
        return;
    }
    BattleSlotState& s = world.battle_state.slots[a];
    // Only the leading bytes are cleared. Wiping the whole record would erase the build and
    // loadout id that the reset reads next, and adding or moving fields at its start changes what
    // these 58 bytes cover.
    std::memset(static_cast<void*>(&s), 0, kClearedStateBytes);
    s.sub_phase = 1;
    s.no_pilot = 0;
    s.zone_latch = 0;
    s.gone = 0;
    s.removed = 0;
    s.return_countdown = 0;

    StartPlace place;
    const std::int32_t i = fighter_start_point(world, a, place);
    if (entrant_of(world, a).player < 0) {
        reset_computer_pilot(world, a, i, place);
    } else {
        reset_seated(world, a, i, place);
    }
}

// Saves the camera mode of slot 0 so that reset_seated can restore it. It has to run before the
// reset, because fighter_slot_init overwrites the mode. Only a story fight outside versus play,
// with player 0 in slot 0, updates the profile.
void world_keep_camera_view(World& world)
{
    if (!world.battle_data || world.battle_phase != kPhaseStory || world.vs.active != 0) {
        return;
    }
    if (entrant_of(world, 0).player != 0 || world.fighters[0].in_use == 0) {
        return;
    }
    world.profile.camera_view = world.fighters[0].camera.mode;
}
