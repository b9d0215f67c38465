/*
 * Plays the story ending's camera shots, one battle state per shot with its own root track and
 * duration. ending_shot_enter holds the scene while wait_timer climbs, ending_shot_run counts
 * state_timer down and moves the fighter along the track, and ending_shot_leave goes to the next
 * state or ends the battle phase; they hand over by writing sub_phase 1, 2 and 0. Both timers move
 * half a tick a call. The partner field of the slot state serves here as the index of the next
 * beep.
 */
#include "world/fighter/ending_shots.h"

#include <cstdlib>

#include "world/camera/fighter_camera_step.h"
#include "world/data/battle_data.h"
#include "world/fighter/fighter_locomotion.h"
#include "world/fighter/track_sample.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"
#include "world/flow/battle_bookkeeping.h"
#include "world/flow/battle_phases.h"
#include "world/flow/fighter_isolation.h"
#include "world/stage/stage_craft.h"

namespace {

using fixed::kHalf;
using fixed::kHalfTurn;
using fixed::kOne;
constexpr std::int32_t kClipStill = kOne / 8; // the clip's least advance while turning
constexpr std::int32_t kTurnThreshold = 1639; // 0.025 radians
constexpr std::int32_t kEndingMotion = 0;
constexpr std::int32_t kLastState = SceneEnding::kLastState;
constexpr std::int32_t kShotWithCue = 9;
constexpr std::int32_t kBeepTail = 60 * kOne;
constexpr std::int32_t kRunEnd = 2 * kOne;
constexpr std::int32_t kEndingTextBase = 2371260;
constexpr std::int32_t kSceneTextStride = 52;

// Durations are stored in whole ticks, so 90 becomes 90 << 16; a state outside the table lasts 0
// ticks.
std::int32_t duration_of(const BattleData& data, std::int32_t s)
{
    if (s < 0 || s >= SceneRootTracks::kStates) {
        return 0;
    }
    return fixed::wrap_shl16(data.scene_roots.durations[s]);
}

// Without a loaded ending, or outside the shot states, callers get a default Shot; it is static so
// that the reference outlives the call.
const SceneEnding::Shot& shot_of(const BattleData& data, std::int32_t s)
{
    static const SceneEnding::Shot kDefaultShot{};
    if (data.scene_ending.loaded == 0 || s < SceneEnding::kFirstState || s > kLastState) {
        return kDefaultShot;
    }
    return data.scene_ending.shots[s - SceneEnding::kFirstState];
}

void stand_for_shot(FighterSlot& f, const BattleData& data)
{
    fighter_set_motion(f, data, kEndingMotion, kMoveStand, 0, 0);
}

// How far the walking clip runs for a step of d with a turn of h.
std::int32_t clip_advance(std::int32_t root_walk, std::int32_t d, std::int32_t h)
{
    if (root_walk < 1) {
        return kOne;
    }
    const std::int64_t n = std::int64_t{d} * kOne;
    std::int64_t q = n / root_walk;
    const std::int64_t r = n % root_walk;
    // Rounds to nearest with halves away from zero: a step of 3 raw units over a root_walk of
    // 131072 is 1.5, so q becomes 2.
    if (2 * std::llabs(r) >= root_walk) {
        q += (n < 0) == (root_walk < 0) ? 1 : -1;
    }
    // A turn on the spot covers no distance, so an eighth of a tick keeps the clip moving.
    const bool turning = h >= kTurnThreshold;
    const std::int64_t a = std::llabs(q);
    if (a > INT32_MAX) {
        // The magnitude does not fit: a positive quotient saturates, a negative one keeps
        // the most negative value unless the turn lifts it.
        if (q > 0) {
            return INT32_MAX;
        }
        return turning ? kClipStill : INT32_MIN;
    }
    return turning && a < kClipStill ? kClipStill : static_cast<std::int32_t>(a);
}

// The beeps of the last shot; false when this step ends here.
bool play_beeps(World& world, BattleSlotState& st, const SceneEnding& ending, std::int64_t elapsed)
{
    const std::int32_t i = st.partner;
    // A -1 entry or the end of the list means that no beep is left.
    const bool has = i >= 0 && i < ending.beep_count && ending.beeps[i] != -1;
    const auto check_due = [&] {
        if (elapsed / kOne >= ending.beeps[i]) {
            world_push_cue(world, 0, 1, 45);
            st.partner = i + 1;
        }
    };
    if (world.step_count % 4 == 2) {
        if (st.state_timer <= kBeepTail) {
            world_push_cue(world, 0, 3, 39);
        }
        if (!has) {
            world_push_cue(world, 0, 1, 45);
            return true;
        }
        check_due();
        return true;
    }
    if (!has) {
        // False needs more than 60 ticks left, so the end test it skips in ending_shot_run, at 2
        // ticks, could not have passed yet.
        return st.state_timer <= kBeepTail;
    }
    check_due();
    return true;
}

} // namespace

SceneRootStep fighter_follow_scene_root(World& world, int fighter, BattleSlotState& state)
{
    SceneRootStep out;
    const std::int32_t s = state.battle_state;
    if (!world.battle_data || s < 0 || s >= SceneRootTracks::kStates) {
        return out;
    }
    const BattleData& data = *world.battle_data;
    const SceneRootTracks::Scene& scene = data.scene_roots.scenes[s];
    if (scene.present == 0) {
        return out;
    }
    FighterSlot& f = world.fighters[fighter];
    const std::int64_t d = std::int64_t{data.scene_roots.durations[s]} * kOne;
    std::int64_t t = d - state.state_timer;
    // Upper bound first, then zero: with a duration of 10 ticks and the timer at 0 the track is
    // read at tick 9, while a zero duration, whose upper bound is -1, still reads tick 0.
    t = std::min(t, d - kOne);
    t = std::max<std::int64_t>(t, 0);
    const auto at = static_cast<std::int32_t>(std::min<std::int64_t>(t, INT32_MAX));

    if (scene.has_rotate != 0) {
        const std::int64_t r = track_sample(scene.rotate, at);
        const std::uint32_t heading =
            static_cast<std::uint32_t>(fixed::round16(r * fixed::kRadiansToAngle16)) - kHalfTurn;
        // The signed cast of the wrapped difference gives the shorter way round, so crossing the
        // zero heading does not count as almost a full turn.
        const std::int64_t change = std::llabs(std::int64_t{static_cast<std::int32_t>(heading - f.heading)});
        out.turn =
            static_cast<std::int32_t>((change * fixed::kAngleToRadians16 + (std::int64_t{1} << 39)) >> 40);
        f.heading = heading;
    }

    std::int32_t p[3];
    // One axis can differ by nearly 2^32, whose square already fills 64 bits, so the sum is kept
    // in 128 bits and capped.
    unsigned __int128 sq = 0;
    for (int k = 0; k < 3; ++k) {
        p[k] = track_sample(scene.translate[k], at);
        const std::int64_t delta = std::int64_t{p[k]} - f.position[k];
        sq += static_cast<unsigned __int128>(static_cast<__int128>(delta) * delta);
    }
    const std::uint64_t length_sq = sq > UINT64_MAX ? UINT64_MAX : static_cast<std::uint64_t>(sq);
    out.distance = static_cast<std::int32_t>(std::min<std::uint64_t>(fixed::isqrt(length_sq), INT32_MAX));
    for (int k = 0; k < 3; ++k) {
        f.previous_position[k] = f.position[k];
        f.position[k] = p[k];
    }
    return out;
}

// Repeats its whole setup on each call of the wait, so pilots stay frozen, clips stay at their
// start and a saved finale's ammo is put back each time.
void ending_shot_enter(World& world, int a)
{
    if (!world.battle_data) {
        return;
    }
    const BattleData& data = *world.battle_data;
    BattleSlotState& st = world.battle_state.slots[a];
    FighterSlot& f = world.fighters[a];
    const std::int32_t s = st.battle_state;
    const SceneEnding::Shot& q = shot_of(data, s);

    for (int i = 0; i < World::kFighters; ++i) {
        if (world.fighters[i].in_use != 0) {
            fighter_freeze_pilot(world, i);
            stand_for_shot(world.fighters[i], data);
        }
    }
    camera_mode_init(f.camera, 0);
    const StoryProgress& story = world.story;
    if (story.finale_set != 0) {
        for (int k = 0; k < 4; ++k) {
            f.combat.slots[k].ammo = story.finale_ammo[k];
            f.combat.slots[k].ready = story.finale_ready[k];
        }
    }
    // After ending_shot_leave the timer holds the next shot's full duration, so the fighter waits
    // at the first point of the track.
    fighter_follow_scene_root(world, a, st);

    st.wait_timer += kHalf;
    if (st.wait_timer >= q.length) {
        st.wait_timer = q.fade_in;
        st.state_timer = duration_of(data, s);
        st.sub_phase = 1;
        st.partner = 0;
        stand_for_shot(f, data);
        // Set after stand_for_shot, because fighter_set_motion resets the marker to 0.
        f.motion_marker = -1;
        if (s == kShotWithCue) {
            world_push_cue(world, 1, 57, 0);
        }
    }
    // The window is one half-tick step wide, so the climbing timer meets it on a single call.
    if (s == SceneEnding::kFirstState && st.wait_timer >= 15 * kOne && st.wait_timer < 15 * kOne + kHalf) {
        world_push_cue(world, 0, 0, 47);
    }
    if (q.route == -1) {
        stage_craft_off(world.stage);
    } else {
        stage_craft_start_ending(world.stage, static_cast<std::uint32_t>(q.route));
    }
    world.battle_state.letterbox_mode = 1;
}

void ending_shot_run(World& world, int a)
{
    if (!world.battle_data) {
        return;
    }
    const BattleData& data = *world.battle_data;
    BattleSlotState& st = world.battle_state.slots[a];
    FighterSlot& f = world.fighters[a];
    const std::int32_t s = st.battle_state;
    const SceneEnding::Shot& q = shot_of(data, s);

    // Counted down before the track is followed, so the first call already shows the point half a
    // tick in.
    st.state_timer -= kHalf;
    f.previous_motion_time = f.motion_time;
    const SceneRootStep moved = fighter_follow_scene_root(world, a, st);

    const std::int32_t c = clip_advance(f.root_walk, moved.distance, moved.turn);
    const std::int32_t loop = f.motion_timing[2];
    std::uint64_t time = std::uint64_t{f.motion_time} + static_cast<std::uint32_t>(c);
    // A clip without a loop end runs on unwrapped; the test also keeps the modulo from dividing by
    // zero.
    if (loop > 0) {
        time %= static_cast<std::uint64_t>(loop);
    }
    f.motion_time = static_cast<std::uint32_t>(time);

    const std::int64_t elapsed = std::int64_t{duration_of(data, s)} - st.state_timer;
    // Half-open window of one step: a script_at of 3 ticks fires when elapsed is 3.0, not at 2.5
    // or 3.5.
    if (q.script != 0 && q.script_at >= elapsed && q.script_at < elapsed + kHalf) {
        BattleState& bs = world.battle_state;
        bs.scene_text_sequence += 1;
        bs.scene_text_pending = 1;
        // Codes lie 52 apart per shot: the third shot gives 2 * 52 + 2371260 = 2371364.
        bs.scene_text_code = (s - SceneEnding::kFirstState) * kSceneTextStride + kEndingTextBase;
        if (s != kLastState) {
            world_push_cue(world, 0, 1, 45);
        }
    }
    if (s == kLastState && !play_beeps(world, st, data.scene_ending, elapsed)) {
        return;
    }
    if (st.state_timer <= kRunEnd) {
        st.state_timer = kRunEnd;
        st.sub_phase = 2;
    }
}

void ending_shot_leave(World& world, int a)
{
    BattleSlotState& st = world.battle_state.slots[a];
    const std::int32_t s = st.battle_state;
    st.state_timer = kOne;
    st.wait_timer = 0;
    if (s > kLastState - 1) {
        // battle_state stays on the last shot, which lets world_ending_paper go on finding its
        // papers once the battle is over.
        world.battle_phase = kPhaseOver;
        return;
    }
    st.sub_phase = 0;
    st.battle_state = s + 1;
    st.state_timer = world.battle_data ? duration_of(*world.battle_data, s + 1) : 0;
}

std::optional<EndingPaper> world_ending_paper(const World& world)
{
    if ((world.battle_phase != kPhaseEnding && world.battle_phase != kPhaseOver) || !world.battle_data ||
        world.battle_data->scene_ending.loaded == 0) {
        return std::nullopt;
    }
    // The first fighter in slot order that has a seat and is in a shot state decides the papers.
    for (int i = 0; i < World::kFighters; ++i) {
        const FighterSlot& f = world.fighters[i];
        const std::int32_t s = world.battle_state.slots[i].battle_state;
        if (f.in_use == 0 || f.seat == -1 || s < SceneEnding::kFirstState || s > kLastState) {
            continue;
        }
        const SceneEnding::Shot& shot = world.battle_data->scene_ending.shots[s - SceneEnding::kFirstState];
        EndingPaper paper{};
        for (int k = 0; k < SceneEnding::kPapers; ++k) {
            paper.ids[k] = shot.paper_ids[k];
            paper.frames[k] = shot.paper_frames[k];
        }
        paper.end_frame = shot.paper_end_frame;
        return paper;
    }
    return std::nullopt;
}
