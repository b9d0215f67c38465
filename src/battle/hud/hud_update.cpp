/*
 * Moves the HUD's animated state on by one simulation step and asks for the sounds that go with
 * it. hud_update drives the step: it copies the versus state, takes the combat events, updates the
 * gauges, view points, lock boxes and visibility of each present fighter, and last runs the shared
 * countdown, fade and banner. Later stages read what earlier ones wrote, so the order of the calls
 * is part of the result. Aim points, box corners, scroll and fade keep the previous step's value
 * beside the new one, which lets a frame between two steps be blended.
 */
#include "battle/hud/hud_update.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "audio/audio_cue_calls.h"
#include "battle/hud/bark_events_update.h"
#include "battle/hud/battle_hud_state.h"
#include "battle/hud/hud_steps.h"
#include "battle/hud/hud_world_fields.h"
#include "battle/hud/truncate_toward_zero.h"
#include "ui/text/text_block.h"
#include "ui/text/ui_text_blocks.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"
#include "world/world.h"

namespace hud {

namespace {

constexpr float kReadoutSteps = 120.0f;
constexpr float kRefillSteps = 120.0f;
constexpr float kReadoutLineHeight = 15.0f;
constexpr float kReadoutHurryFrom = 110.0f;
constexpr float kReadoutHurryTo = 10.0f;
constexpr float kReadoutMinShrink = 1.5f;
// Each step leaves about 0.7071 of the scroll, so two steps at this rate halve it.
constexpr float kReadoutShrink = 0.29289323f;
constexpr float kSmallChange = 0.1f;
constexpr float kSmallChangeSteps = 300.0f;
constexpr float kLargeChangeSteps = 90.0f;
constexpr std::int32_t kPointsStepsMost = 30;
constexpr std::int32_t kBannerSteps = 180;

constexpr int kFightBank = 3;
constexpr int kWarningCue = 42;
constexpr int kOneShotCue = 21;
constexpr int kSeatSound = 11;
constexpr int kSignalBank = 0;
constexpr int kSignalReady = 0; // at 90 steps left
constexpr int kSignalGo = 1;    // at 30
constexpr int kMarkMoved = 3;
constexpr int kQuitChoiceMoved = 4;
constexpr int kQuitBoxOpened = 5; // also closing, and the marks leaving

constexpr std::int32_t kSignalReadyAt = 90;
constexpr std::int32_t kSignalGoAt = 30;
constexpr float kSwitchSteps = 40.0f;
// At this rate a meter needs 40 steps to cross its whole range from 0 to 1.
constexpr float kMeterRate = 0.025f;
constexpr float kLiftUpScale = 0.006805556f;
constexpr float kLiftDownScale = 0.016333334f;
constexpr float kShortestLimit = 1e-6f;
constexpr int kMeterCycle = 60;

constexpr std::int32_t kStateOutOfPlay = 18;
constexpr std::int32_t kPhaseVersusMenu = 2;
constexpr std::int32_t kPhaseVersusEnd = 3;

// The lock box's closing corners around its target, and the jitter's reach.
constexpr float kBoxCorner[kLockBoxCorners][2] = {
    {-0.028125f, 0.0375f}, {0.028125f, 0.0375f}, {0.028125f, -0.0375f}, {-0.028125f, -0.0375f}};
constexpr float kJitterMax = 32767.0f;
constexpr float kJitterX = 0.075f;
constexpr float kJitterY = 0.1f;

// The cue calls dereference ui.audio, so every direct use of them has to pass this test first.
bool sounds(const Ui& ui)
{
    return ui.audio != nullptr;
}

void event_place(const CombatEvent& e, float out[3])
{
    for (int i = 0; i < 3; ++i)
        out[i] = fixed::to_float(e.position[i]);
}

// Messages wait here until hud_readout_update has a free line. When the queue is full, the
// rotation brings the oldest message to the end, where the new one overwrites it, so the newest
// kReadoutLines messages survive in order.
void readout_queue_push(HudFighter& f, const CombatEvent& e)
{
    if (f.readout_queue_count >= kReadoutLines) {
        std::rotate(f.readout_queue.begin(), f.readout_queue.begin() + 1, f.readout_queue.end());
        f.readout_queue_count = kReadoutLines - 1;
    }
    f.readout_queue[std::size_t(f.readout_queue_count)] = HudReadoutLine{e.value, e.effect, kReadoutSteps};
    f.readout_queue_count += 1;
}

// Step 3 of the update: the step's combat events; the seat sounds asked for, per slot.
void combat_events_take(HudState& hud, Ui& ui, const World& world, bool (&seat_sound)[kHudFighterSlots])
{
    // The clamp keeps a bad count from reading outside the events array.
    const std::int32_t count = std::clamp(world.combat.event_count, 0, CombatBlock::kEvents);
    for (std::int32_t i = 0; i < count; ++i) {
        const CombatEvent& e = world.combat.events[i];
        if (!fighter_slot_valid(e.slot))
            continue;
        HudFighter& f = hud.fighters[std::size_t(e.slot)];
        switch (e.kind) {
        case CombatEvent::kPopup:
            readout_queue_push(f, e);
            break;
        case CombatEvent::kLockDone:
            // Only a flag is set, so several finished locks in one step still give the slot a
            // single sound.
            seat_sound[e.slot] =
                hud_seated(world.fighters[e.slot]) && (world.battle_phase == 0 || world.battle_phase == 4);
            break;
        case CombatEvent::kLockWarning:
            if (!sounds(ui))
                break;
            // Value 0 ends the warning cue; any other value starts it at the event's position.
            if (e.value == 0) {
                audio_stop_cue(*ui.audio, kFightBank, kWarningCue);
            } else {
                float place[3];
                event_place(e, place);
                (void)audio_play_cue(*ui.audio, kFightBank, kWarningCue, kCuePlaced, place);
            }
            break;
        case CombatEvent::kRefill:
            // For a refill the event's value is a weapon index, so it is range-checked before it
            // reaches the arrays.
            if (e.value >= 0 && e.value < kHudWeaponSlots) {
                // The count starts from the number on display, so a refill during another refill
                // continues without a jump.
                f.weapon_from[std::size_t(e.value)] = f.weapon_shown[std::size_t(e.value)];
                f.weapon_timer[std::size_t(e.value)] = kRefillSteps;
            }
            break;
        case CombatEvent::kWeaponOpen:
            if (sounds(ui)) {
                float place[3];
                event_place(e, place);
                (void)audio_play_cue(*ui.audio, kFightBank, kOneShotCue, kCuePlaced, place);
            }
            break;
        default:
            break;
        }
    }
}

// One step of a gauge's animation towards v: shown = from + the elapsed part of the way.
void gauge_step(std::int32_t& shown, std::int32_t from, float& timer, float span, std::int32_t v)
{
    // Callers set timer and span to the same value, so a timer above zero also means the division
    // by span below is defined.
    if (timer > 0.0f) {
        timer = std::max(timer - 1.0f, 0.0f);
        // The difference of two 32-bit values can overflow 32 bits, hence the wider types.
        const double way = double(v) - double(from);
        // From 100 towards 40 over a span of 60, a timer of 45 gives a quarter of -60, so 85 is
        // shown. Truncating toward zero keeps the value from running ahead of its way.
        shown = std::int32_t(std::int64_t(from) + truncate_toward_zero((1.0f - timer / span) * way));
    }
    // The end value is assigned outright, so no rounding remains; with no animation running the
    // gauge simply follows v.
    if (timer == 0.0f)
        shown = v;
}

// A change of target restarts the animation from the value on display, so a second hit during the
// first one's slide carries on from there.
void durability_update(HudFighter& g, const FighterSlot& f)
{
    const std::int32_t v = hud_durability(f);
    if (v != g.durability_target) {
        const float change = float(std::llabs(std::int64_t(v) - std::int64_t(g.durability_shown)));
        // The floor of 1 avoids dividing by a zero maximum.
        const float frac = change / float(std::max(f.combat.max_durability, 1));
        // Small changes run slower for their size: 5% takes 15 steps and 50% takes 45. A span
        // below one step ends in the gauge_step call that follows.
        const float span = frac < kSmallChange ? frac * kSmallChangeSteps : frac * kLargeChangeSteps;
        g.durability_from = g.durability_shown;
        g.durability_target = v;
        g.durability_timer = span;
        g.durability_span = span;
    }
    gauge_step(g.durability_shown, g.durability_from, g.durability_timer, g.durability_span, v);
}

// Only a rise starts a count; a fall shows at once unless a count is still running, which then
// heads for the lower value.
void points_update(HudFighter& g, const FighterSlot& f)
{
    const std::int32_t v = hud_points(f);
    if (v > g.points_target) {
        g.points_from = g.points_shown;
        const std::int64_t rise = std::int64_t(v) - std::int64_t(g.points_target);
        // One step per point up to 30: a rise of 5 takes 5 steps, a rise of 100 takes 30.
        g.points_timer = float(std::min<std::int64_t>(rise, kPointsStepsMost));
        g.points_span = g.points_timer;
    }
    g.points_target = v;
    gauge_step(g.points_shown, g.points_from, g.points_timer, g.points_span, v);
}

// The timer is started only by a refill event. Without one, as when shots are spent, the shown
// ammo equals the real value in the same step.
void weapons_update(HudFighter& g, const FighterSlot& f)
{
    for (std::size_t k = 0; k < std::size_t(kHudWeaponSlots); ++k) {
        const float v = hud_weapon_ammo(f, int(k));
        float& timer = g.weapon_timer[k];
        if (timer > 0.0f) {
            timer = std::max(timer - 1.0f, 0.0f);
            // The way is measured to the current ammo, so shots fired during a refill bend the
            // count instead of leaving it at a stale goal. Truncation moves the number in whole
            // rounds.
            g.weapon_shown[k] =
                g.weapon_from[k] + std::trunc((v - g.weapon_from[k]) * (1.0f - timer / kRefillSteps));
        }
        if (timer == 0.0f)
            g.weapon_shown[k] = v;
    }
}

// The old points are saved before the new ones replace them. The lock boxes read aim and
// target_points, so this has to run before them in the step.
void view_points_update(HudFighter& g, const World& world, int slot)
{
    const ::HudState& seen = world.huds[slot];
    const FighterSlot& f = world.fighters[slot];
    g.aim_prev = g.aim;
    g.sight_prev = g.sight;
    g.target_points_prev = g.target_points;
    const float rx = fixed::to_float(seen.sight_screen[0]);
    const float ry = fixed::to_float(seen.sight_screen[1]);
    // The horizontal screen value changes sign here, and the sight and target points below follow
    // the same convention.
    g.aim = {-rx, ry};
    g.sight = {-rx - fixed::to_float(f.combat.aim_offset[0]), ry + fixed::to_float(f.combat.aim_offset[1])};
    for (int d = 0; d < kHudFighterSlots; ++d)
        g.target_points[std::size_t(d)] = {-fixed::to_float(seen.views[d].screen_x),
                                           fixed::to_float(seen.views[d].screen_y)};
}

void view_switch_update(HudFighter& g, const FighterSlot& f)
{
    const std::int32_t m = f.camera.mode;
    const std::int32_t p = f.camera.target_mode; // the previous view mode
    if (m == p) {
        g.view_switch_blend = 0.0f;
        g.cockpit_view = m == 0;
    } else if (m == 0 || p == 0) {
        const float y = float(f.camera.transition) / kSwitchSteps;
        // The blend rises to 1 at the middle of the switch and falls back: a transition of 10 or
        // of 30 gives 0.5, and 20 gives 1.
        g.view_switch_blend = y <= 0.5f ? 2.0f * y : 1.0f - 2.0f * (y - 0.5f);
        // The old mode shows for the first half of the switch, the new one for the second.
        g.cockpit_view = (y > 0.5f) == (m == 0);
    } else {
        // Neither the old nor the new mode is 0, so the cockpit cannot show at any moment of this
        // switch.
        g.cockpit_view = false;
    }
}

// Limits the change to kMeterRate a step and the result to 0..1, so callers may pass targets above
// 1.
float move_towards(float value, float target)
{
    return std::clamp(value + std::clamp(target - value, -kMeterRate, kMeterRate), 0.0f, 1.0f);
}

// Closes one box from the aim rectangle onto its target as the lock's timer runs down. The corners
// are carried from step to step, so this must run once a step for each box.
void lock_box_update(HudLockBox& box, const FighterCombat::LockSlot& entry, const HudFighter& g,
                     std::uint32_t& seed, float total, float hw, float hh)
{
    const std::int32_t d = entry.target;
    if (d == -1) {
        // Forgetting the target makes the next lock count as new, even on the same fighter.
        box.target = -1;
        return;
    }
    // An entry that is no valid slot falls back to index 0, which keeps the array access in range.
    const HudFighter::Point p = g.target_points[std::size_t(fighter_slot_valid(d) ? d : 0)];
    const float r = fixed::to_float(entry.timer);
    // The timer normally falls, so a value above the last one seen means the lock on the same
    // target was started again.
    if (d != box.target || r > box.remaining) {
        // A new lock, or one restarted: it opens on the aim rectangle again.
        box.target = d;
        // Two separate statements fix which draw goes to x and which to y. The results span
        // -0.0375..0.0375 across and -0.05..0.05 down.
        const std::int32_t a = hud_jitter_next(seed);
        const std::int32_t b = hud_jitter_next(seed);
        box.jitter_x = (float(a) / kJitterMax - 0.5f) * kJitterX;
        box.jitter_y = (float(b) / kJitterMax - 0.5f) * kJitterY;
        const float ax = g.aim[0];
        const float ay = g.aim[1];
        box.corners = {{{ax - hw, ay + hh}, {ax + hw, ay + hh}, {ax + hw, ay - hh}, {ax - hw, ay - hh}}};
        // Both copies start equal, so blending does not sweep the box in from its former target.
        box.corners_prev = box.corners;
    }
    box.remaining = r;
    // The share of the distance kept this step: with total 60, a timer of 60 gives 1 and 15 gives
    // 0.5. A zero total or a negative timer gives 0 and puts the box straight on the target.
    const float u = total > 0.0f && r >= 0.0f ? std::sqrt(r / total) : 0.0f;
    box.corners_prev = box.corners;
    for (int i = 0; i < kLockBoxCorners; ++i) {
        const float tx = p[0] + box.jitter_x + kBoxCorner[i][0];
        const float ty = p[1] + box.jitter_y + kBoxCorner[i][1];
        auto& c = box.corners[std::size_t(i)];
        // The factor applies to the distance still left, not to the opening one, so the shrinking
        // adds up over the steps, and a moving target is followed as it goes.
        c = {tx + (c[0] - tx) * u, ty + (c[1] - ty) * u};
    }
}

} // namespace

// A linear congruential generator that returns bits 16 to 30 of the new seed; a seed of 1 gives
// 16838. The unsigned arithmetic wraps by definition, so the sequence is the same everywhere.
std::int32_t hud_jitter_next(std::uint32_t& seed)
{
    seed = seed * 1103515245u + 12345u;
    return std::int32_t((seed >> 16) & 0x7FFFu);
}

// Needs this step's aim and target points. All boxes draw from the one jitter seed, so the order
// of slots and boxes decides which numbers each gets.
void hud_lock_boxes_update(HudState& hud, const World& world, int slot)
{
    const FighterSlot& f = world.fighters[slot];
    HudFighter& g = hud.fighters[std::size_t(slot)];
    const float total = float(f.combat.lock_time);
    const float hw = fixed::to_float(f.combat.lock_box_b.half_width);
    const float hh = fixed::to_float(f.combat.lock_box_b.half_height);
    for (int k = 0; k < kHudLockBoxes; ++k)
        lock_box_update(g.lock_boxes[std::size_t(k)], f.combat.lock_slots[k], g, hud.jitter_seed, total, hw,
                        hh);
    lock_box_update(g.main_lock_box, f.combat.single_lock, g, hud.jitter_seed, total, hw, hh);
}

void hud_lock_states_update(HudState& hud, const World& world, int slot)
{
    bool multi = false;
    bool main = false;
    for (int k = 0; k < World::kFighters; ++k) {
        const FighterSlot& other = world.fighters[k];
        if (k == slot || !hud_present(other) || !hud_active(other))
            continue;
        multi = multi || world.huds[slot].locks_on_me[k] != 0;
        main = main || other.combat.single_lock.target == slot;
    }
    hud.lock_states[slot][0] = multi ? kHudLockWarning : 0;
    hud.lock_states[slot][1] = main ? kHudLockWarning : 0;
}

// Reads the versus flags and the countdown, so hud_vs_update has to run earlier in the step.
bool hud_fighter_visible(const HudState& hud, const World& world, int slot)
{
    if (!fighter_slot_valid(slot))
        return false;
    const FighterSlot& f = world.fighters[slot];
    if (!hud_present(f) || !hud_seated(f))
        return false;
    const std::int32_t s = hud_slot_code(world, slot);
    const std::int32_t phase = world.battle_phase;
    const bool playing = s == 0 || s == kStateOutOfPlay;
    // Codes 0 and 18 pass in any phase admitted below. Phase 4 also admits other codes except 1 to
    // 4 and 6, so code 5 passes there but not in phase 0.
    if (!playing && !(phase == 4 && s != 6 && !(s >= 1 && s <= 4)))
        return false;
    if (hud.countdown > 0)
        return false;
    // In versus play a fighter out of the fight keeps its HUD; the slot's shown flag decides at
    // the end instead.
    if (!hud.vs_active && !hud_active(f))
        return false;
    if (hud_slot_hidden(world, slot))
        return false;
    if (phase != 0 && phase != 3 && phase != 4)
        return false;
    return hud.vs_active ? hud.vs_slot_shown[std::size_t(slot)] : true;
}

void hud_readout_update(HudFighter& f)
{
    f.readout_scroll_prev = f.readout_scroll;
    int used = 0;
    for (HudReadoutLine& line : f.readout_lines) {
        if (line.id == -1)
            continue;
        line.timer -= 1.0f;
        if (line.timer <= 0.0f) {
            line.id = -1;
            line.timer = kReadoutSteps;
        } else {
            ++used;
        }
    }
    const int free = kReadoutLines - used;
    for (int moved = 0; f.readout_queue_count > 0 && moved < free; ++moved) {
        // The last line, free by now, turns to the front and is overwritten, while the others move
        // down one place.
        std::rotate(f.readout_lines.rbegin(), f.readout_lines.rbegin() + 1, f.readout_lines.rend());
        f.readout_lines[0] = f.readout_queue[0];
        f.readout_lines[0].timer = kReadoutSteps;
        std::rotate(f.readout_queue.begin(), f.readout_queue.begin() + 1, f.readout_queue.end());
        f.readout_queue[kReadoutLines - 1] = HudReadoutLine{-1, 0, 0.0f};
        f.readout_queue_count -= 1;
        // The lines have just moved by one place, so the scroll takes up that height. Raising the
        // previous value too keeps the blend from showing a jump.
        f.readout_scroll += kReadoutLineHeight;
        f.readout_scroll_prev += kReadoutLineHeight;
    }
    // Lines still full: the oldest are hurried off, one per message waiting.
    for (int i = 0; i < f.readout_queue_count && i < kReadoutLines; ++i) {
        HudReadoutLine& line = f.readout_lines[std::size_t(kReadoutLines - 1 - i)];
        // A line with more than 110 steps left has barely been seen and stays. The lines after it
        // in this loop are newer still, so the search ends.
        if (line.timer > kReadoutHurryFrom)
            break;
        if (line.timer > kReadoutHurryTo && line.timer < kReadoutHurryFrom)
            line.timer = kReadoutHurryTo;
    }
    // Takes off about 29% a step but at least 1.5, so the scroll reaches 0 instead of creeping: 15
    // becomes about 10.6, and below about 5.1 the fixed 1.5 takes over.
    if (f.readout_scroll > 0.0f)
        f.readout_scroll =
            std::max(f.readout_scroll - std::max(kReadoutMinShrink, kReadoutShrink * f.readout_scroll), 0.0f);
}

void hud_meters_update(HudFighter& g, const World& world, int slot)
{
    const FighterSlot& f = world.fighters[slot];
    g.meter_cycle = (g.meter_cycle + 1) % kMeterCycle;
    const float v = fixed::to_float(hud_vertical_speed(f));
    // Rising and falling both give a positive target, each with its own scale for a full meter.
    g.meter_lift = move_towards(g.meter_lift, v >= 0.0f ? v / kLiftUpScale : -v / kLiftDownScale);
    const float vx = fixed::to_float(f.applied_velocity[0]);
    const float vz = fixed::to_float(f.applied_velocity[2]);
    // The floor keeps a zero speed limit from dividing by zero.
    const float limit = std::max(kShortestLimit, fixed::to_float(hud_speed_limit(f)));
    // The factor 2 fills the meter at half the speed limit; move_towards caps anything beyond.
    g.meter_stride = move_towards(g.meter_stride, 2.0f * std::sqrt(vx * vx + vz * vz) / limit);
}

// Called on even steps, so each heading difference covers two steps.
void hud_turn_drift_update(HudFighter& g, const World& world, int slot, bool visible)
{
    const float h = hud_heading_value(world.fighters[slot]);
    const float d = g.heading - h - g.turn_drift;
    // The heading is stored even while hidden; otherwise the first visible call would take the
    // whole turn made meanwhile as one change.
    g.heading = h;
    if (!visible)
        return;
    // The drift follows the heading change per two steps and halves any excess beyond 1.
    if (std::fabs(d) <= 1.0f)
        g.turn_drift += d;
    else if (d > 1.0f)
        g.turn_drift += 1.0f + (d - 1.0f) * 0.5f;
    else
        g.turn_drift += -1.0f + (d + 1.0f) * 0.5f;
}

// Runs after the fighters' loop because the versus fades read the visible flag set there.
void hud_signals_update(HudState& hud, Ui& ui, const World& world)
{
    if (hud.countdown > 0) {
        hud.countdown -= 1;
        // The count drops before the test: a start at 92 sounds on the second call, while a start
        // at 90 skips this signal.
        if (hud.countdown == kSignalReadyAt)
            ui_play_sound(ui, kSignalBank, kSignalReady);
        if (hud.countdown == kSignalGoAt)
            ui_play_sound(ui, kSignalBank, kSignalGo);
    }
    // A count of 1 ends in the same call, so 92 steps reach zero on the 91st.
    if (hud.countdown <= 1)
        hud.countdown = 0;

    hud.fade_prev = hud.fade;
    switch (hud.fade_mode) {
    case 0:
        hud.fade = 0.0f;
        break;
    case 1:
        hud.fade = kFadeSteps;
        break;
    case 2:
        // Modes 2 and 3 move on from the current fade, so reversing midway does not jump; at the
        // limit they turn into the holding modes 1 and 0.
        hud.fade += 1.0f;
        if (hud.fade >= kFadeSteps) {
            hud.fade_mode = 1;
            hud.fade = kFadeSteps;
        }
        break;
    case 3:
        hud.fade -= 1.0f;
        if (hud.fade <= 0.0f) {
            hud.fade_mode = 0;
            hud.fade = 0.0f;
        }
        break;
    default:
        hud.fade = std::clamp(hud.fade, 0.0f, kFadeSteps);
        break;
    }

    if (hud.banner_timer > 0)
        hud.banner_timer -= 1;

    if (!hud.vs_active)
        return;
    for (int slot = 0; slot < kHudFighterSlots; ++slot) {
        const FighterSlot& f = world.fighters[slot];
        if (!hud_present(f) || !hud_seated(f))
            continue;
        HudFighter& g = hud.fighters[std::size_t(slot)];
        if ((g.visible && hud.vs_phase > 0) || !hud.vs_slot_shown[std::size_t(slot)])
            g.vs_fade = std::min(g.vs_fade + 1.0f, kVsFadeSteps);
    }
}

// Sounds come from comparing the block with last step's copies, so the copies are overwritten only
// at the end.
void hud_vs_update(HudState& hud, Ui& ui, const World& world)
{
    const VersusBlock& vs = world.vs;
    hud.vs_active = vs.active != 0;
    if (!hud.vs_active)
        return;
    for (int slot = 0; slot < kHudFighterSlots; ++slot)
        hud.vs_slot_shown[std::size_t(slot)] = vs.in_versus[slot] != 0;

    const std::int32_t phase = vs.round_state;
    const std::uint8_t q = vs.confirm_open;
    // Both steps must be in the menu; on entering it the stored cursor is stale and would sound
    // falsely.
    if (phase == kPhaseVersusMenu && hud.vs_phase == kPhaseVersusMenu) {
        if (vs.menu_cursor != hud.vs_mark_index)
            ui_play_sound(ui, kSignalBank, kMarkMoved);
        if (q != 0 && !hud.quit_box_open)
            ui_play_sound(ui, kSignalBank, kQuitBoxOpened);
        // The box must already have been open, so the choice it opens with makes no sound.
        if (q != 0 && hud.quit_box_open && vs.confirm_cursor != hud.quit_box_choice) {
            ui_play_sound(ui, kSignalBank, kQuitChoiceMoved);
            if (q != std::uint8_t(hud.quit_box_open))
                ui_play_sound(ui, kSignalBank, kQuitBoxOpened);
        }
        if (q == 0 && hud.quit_box_open)
            ui_play_sound(ui, kSignalBank, kQuitBoxOpened);
    }
    if (phase == kPhaseVersusEnd && hud.vs_phase == kPhaseVersusMenu)
        ui_play_sound(ui, kSignalBank, kQuitBoxOpened);

    // The box opens here; the frame's shared panels draw it, once a frame.
    if (q != 0 && !hud.quit_box_open) {
        // The text block is built on the first opening and reused afterwards.
        if (!hud.quit_box_built) {
            ui_text_block(hud.quit_box, ui, "pause", "vs_quit_box", 0);
            hud.quit_box_built = true;
        }
        ui_hide_text_block(hud.quit_box);
    }
    hud.quit_box_open = q != 0;

    hud.quit_box_choice = vs.confirm_cursor;
    hud.vs_phase = phase;
    hud.vs_marks_clock = float(vs.round_counter);
    hud.vs_mark_index = vs.menu_cursor;
}

void hud_update(HudState& hud, Ui& ui, const World& world)
{
    // Everything stands still on this return, the countdown and fade included.
    if (!hud.tables_loaded || !world.battle_data)
        return;
    // Counters wrap rather than overflow over a long run.
    hud.update_count = fixed::wrap_add(hud.update_count, 1);
    hud.tick += 1;
    hud_vs_update(hud, ui, world);

    // Events come before the gauges, so a refill records the old shown ammo before weapons_update
    // changes it.
    bool seat_sound[kHudFighterSlots] = {};
    combat_events_take(hud, ui, world, seat_sound);
    for (bool sound : seat_sound) {
        if (sound)
            ui_play_sound(ui, kFightBank, kSeatSound);
    }

    const bool even_step = (world.step_count & 1) == 0;
    for (int slot = 0; slot < kHudFighterSlots; ++slot) {
        const FighterSlot& f = world.fighters[slot];
        if (!hud_present(f))
            continue;
        HudFighter& g = hud.fighters[std::size_t(slot)];
        durability_update(g, f);
        points_update(g, f);
        weapons_update(g, f);
        view_points_update(g, world, slot);
        hud_lock_boxes_update(hud, world, slot);
        hud_lock_states_update(hud, world, slot);
        // Judged before the countdown drops below, so a HUD held back by it appears one step after
        // it reaches zero.
        g.visible = hud_fighter_visible(hud, world, slot);
        if (even_step)
            hud_turn_drift_update(g, world, slot, g.visible);
        // Readout lines and meters stand still while hidden; messages go on gathering in the queue
        // meanwhile.
        if (g.visible) {
            view_switch_update(g, f);
            if (hud.view_layout < 2)
                hud_readout_update(g);
            if (g.cockpit_view && hud.view_layout <= 1)
                hud_meters_update(g, world, slot);
        }
    }
    hud_signals_update(hud, ui, world);
    bark_events_update(hud, ui, world);
}

// Replaces any running count. While it is above zero, hud_fighter_visible hides every slot's HUD.
void hud_start_countdown(HudState& hud, std::int32_t steps)
{
    hud.countdown = steps;
}

// The fade itself changes at the next hud_signals_update: modes 0 and 1 jump to their end, 2 and 3
// slide.
void hud_set_fade_mode(HudState& hud, std::int32_t mode)
{
    hud.fade_mode = mode;
}

// There is one banner for all slots, so a new call replaces the former slot and restarts the time.
void hud_show_banner(HudState& hud, std::int32_t slot)
{
    hud.banner_slot = slot;
    hud.banner_timer = kBannerSteps;
}

} // namespace hud
