/*
 * Formats the state of a World as trace text without changing it. The text builders take a const
 * World and grow a string through append_format; the two print functions write such a string to
 * standard output, so the same lines can be used without printing. fight_step_trace_text is the
 * fullest: it walks the combat events, then the stage events, and on chosen steps adds a summary
 * line built up fighter by fighter. Positions, speeds and distances are stored as 16.16 integers
 * and become doubles just before formatting.
 */
#include "battle/viewer/viewer_traces.h"

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "battle/viewer/viewer_fighter_slots.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"
#include "world/stage/stage_event.h"
#include "world/world.h"

namespace {

// Indexed by AiState::step in ai_trace_lines, so the order is fixed by those numbers: 6 is
// "combat" and 30, the last, "rk_strafe_upd". A name added in the middle would shift the ones
// after it.
constexpr const char* kAiStateNames[] = {
    "stand_fire",    "stand_fire_upd", "route",        "route_upd",  "pause2",        "pause2_upd",
    "combat",        "combat_upd",     "lost_target",  "search_upd", "pause4",        "pause4_upd",
    "back_off",      "back_off_upd",   "wander",       "wander_upd", "ram_start",     "ram_jump",
    "ram_coast",     "crate_start",    "crate",        "rk_aim",     "rk_aim_upd",    "rk_hold",
    "rk_hold_upd",   "rk_route",       "rk_route_upd", "rk_attack",  "rk_attack_upd", "rk_strafe",
    "rk_strafe_upd",
};
constexpr int kAiStateNameCount = int(sizeof kAiStateNames / sizeof kAiStateNames[0]);

// The attribute has GCC and Clang check the arguments against the format, the string being
// parameter 2 and the values starting at 3.
__attribute__((format(printf, 2, 3))) void append_format(std::string& out, const char* format, ...)
{
    char buffer[512];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    // vsnprintf returns the length the full text would have had, so a 600-character text is cut to
    // the 511 that fit before the terminating zero, and a negative result, an error, adds nothing.
    if (length > 0)
        out.append(buffer, std::size_t(length) < sizeof buffer ? std::size_t(length) : sizeof buffer - 1);
}

double world_units(std::int32_t v)
{
    return fixed::to_double(v);
}

// The shot a muzzle event launched: the last record in use with that weapon key whose
// origin is the event's point; null when none is.
const ShotRecord* muzzle_shot(const World& world, std::int32_t key, const std::int32_t (&at)[3])
{
    const ShotRecord* found = nullptr;
    for (const ShotRecord& shot : world.combat.shots) {
        if (shot.state != 0 && shot.owner == key && shot.origin[0] == at[0] && shot.origin[1] == at[1] &&
            shot.origin[2] == at[2])
            found = &shot;
    }
    return found;
}

void append_muzzle_line(std::string& out, const World& world, const CombatEvent& e)
{
    // Stays zero when the event's slot is not a fighter index, so the line keeps its columns.
    double body[3] = {0.0, 0.0, 0.0};
    if (e.slot >= 0 && e.slot < World::kFighters) {
        const FighterSlot& f = world.fighters[e.slot];
        const double dx = world_units(fixed::wrap_sub(e.position[0], f.position[0]));
        const double dy = world_units(fixed::wrap_sub(e.position[1], f.position[1]));
        const double dz = world_units(fixed::wrap_sub(e.position[2], f.position[2]));
        // The upper body's frame: the legs' heading plus the torso's turn.
        const double a = fixed::angle_to_double(f.heading + f.torso_yaw);
        // Undoes the turn by a: with a at 90 degrees, a point 1.0 away along world x gives body x
        // 0 and body z 1, which is straight ahead.
        body[0] = std::cos(a) * dx - std::sin(a) * dz;
        body[1] = dy;
        body[2] = std::sin(a) * dx + std::cos(a) * dz;
    }
    double dir[3] = {0.0, 0.0, 0.0};
    // Weapon keys count five mounts to a fighter, so slot 2 with mount 3 is 13. The sum is made in
    // 64 bits because the event's values aren't range-checked here, and a key outside int32 is
    // treated as no shot.
    const std::int64_t key = std::int64_t(e.value) + std::int64_t(5) * e.slot;
    const ShotRecord* shot =
        key >= INT32_MIN && key <= INT32_MAX ? muzzle_shot(world, std::int32_t(key), e.position) : nullptr;
    if (shot != nullptr) {
        const std::int64_t vx = shot->velocity[0];
        const std::int64_t vy = shot->velocity[1];
        const std::int64_t vz = shot->velocity[2];
        // Each square can reach 2^62, so adding them signed could overflow; as unsigned, three of
        // them still fit in 64 bits.
        const std::uint64_t length =
            fixed::isqrt(std::uint64_t(vx * vx) + std::uint64_t(vy * vy) + std::uint64_t(vz * vz));
        // A shot at rest keeps the direction 0 0 0 instead of dividing by zero.
        if (length != 0) {
            dir[0] = double(vx) / double(length);
            dir[1] = double(vy) / double(length);
            dir[2] = double(vz) / double(length);
        }
    }
    append_format(
        out, "step %lld muzzle slot %d mount %d at %.3f %.3f %.3f body %.3f %.3f %.3f dir %.3f %.3f %.3f\n",
        static_cast<long long>(world.step_count), e.slot, e.value, world_units(e.position[0]),
        world_units(e.position[1]), world_units(e.position[2]), body[0], body[1], body[2], dir[0], dir[1],
        dir[2]);
}

// Adds one fighter's part to a line that fight_step_trace_text has started and will end, so
// nothing here may write a newline.
void append_fighter_summary(std::string& out, const World& world, int i)
{
    const FighterSlot& f = world.fighters[i];
    const FighterCombat& c = f.combat;
    append_format(out, " | slot %d dur %d/%d %s score %d raise %d/%d", f.index, c.durability,
                  c.max_durability, c.alive != 0 ? "alive" : "dead", c.score, c.controls[0].raise,
                  c.controls[1].raise);
    for (int k = 0; k < kWeaponSlots; ++k) {
        const WeaponSlot& w = c.slots[k];
        // An empty mount has no row and is left out, so the number after w, not the position in
        // the line, tells which mount it is.
        if (w.row != nullptr)
            append_format(out, " w%d r%.1f rl%d", k, world_units(w.ammo), w.refire_timer);
    }
    append_format(out, " track %.2f %.2f %.2f", world_units(c.lock_point[0]), world_units(c.lock_point[1]),
                  world_units(c.lock_point[2]));
    const HudState& hud = world.huds[i];
    if (f.seat == kComputerSeat) {
        // The count is clamped to 0..6 before it limits the walk through enemies, and each entry
        // is checked before it picks a view.
        const int seen = hud.enemy_count < 0 ? 0 : hud.enemy_count > 6 ? 6 : hud.enemy_count;
        for (int k = 0; k < seen; ++k) {
            const std::int32_t other = hud.enemies[k];
            if (other < 0 || other >= World::kFighters)
                continue;
            const HudState::View& view = hud.views[other];
            append_format(out, " sees %d at %.1f%s%s", other, world_units(view.distance),
                          view.on_screen == 0 ? " off-screen" : "", view.hidden != 0 ? " occluded" : "");
        }
    }
    // States 0 and 11 add nothing to the line.
    if (f.camo.camo_state != 0 && f.camo.camo_state != 11)
        append_format(out, " camo %d left %.0f recharge %.1f", f.camo.camo_state,
                      world_units(f.camo.camo_time_left), world_units(f.camo.camo_recharge));
    if (c.melee_lock != 0)
        out += " melee-locked";
    for (int k = 0; k < World::kFighters; ++k) {
        if (hud.locks_on_me[k] != 0)
            append_format(out, " locked-on %d", k);
    }
}

} // namespace

std::string fight_step_trace_text(const World& world, std::int32_t every)
{
    const long long step = static_cast<long long>(world.step_count);
    std::string out;
    // Counts are clamped to the array sizes, so a bad count can't make the loops read past the
    // events.
    const int events = world.combat.event_count < 0                      ? 0
                       : world.combat.event_count > CombatBlock::kEvents ? CombatBlock::kEvents
                                                                         : world.combat.event_count;
    for (int i = 0; i < events; ++i) {
        const CombatEvent& e = world.combat.events[i];
        if (e.kind == CombatEvent::kMuzzle) {
            append_muzzle_line(out, world, e);
            continue;
        }
        append_format(out, "step %lld %s slot %d value %d effect %d at %.3f %.3f %.3f\n", step,
                      combat_event_name(e.kind), e.slot, e.value, e.effect, world_units(e.position[0]),
                      world_units(e.position[1]), world_units(e.position[2]));
    }
    const int stage_events = world.stage.event_count < 0                     ? 0
                             : world.stage.event_count > StageState::kEvents ? StageState::kEvents
                                                                             : world.stage.event_count;
    for (int i = 0; i < stage_events; ++i) {
        const StageEvent& e = world.stage.events[i];
        if (e.kind == kEventPickup)
            append_format(out, "step %lld get-item slot %d kind %d at %.3f %.3f %.3f\n", step, e.a, e.b,
                          world_units(e.position[0]), world_units(e.position[1]), world_units(e.position[2]));
    }
    // An every below 1 is tested first, which also keeps zero out of the remainder. With every at
    // 60 the summary comes at steps 0, 60 and 120, while event lines come out whatever the step.
    if (every < 1 || world.step_count % every != 0)
        return out;

    int shots = 0;
    for (const ShotRecord& shot : world.combat.shots)
        shots += shot.state != 0 ? 1 : 0;
    append_format(out, "step %lld combat: shots %d rng %d", step, shots, world.random);
    for (int i = 0; i < World::kFighters; ++i) {
        if (world.fighters[i].in_use != 0)
            append_fighter_summary(out, world, i);
    }
    out += '\n';
    return out;
}

void fight_step_trace(const World& world, std::int32_t every)
{
    const std::string text = fight_step_trace_text(world, every);
    // Written by length and not as a format, so a percent sign in the text prints as it is.
    std::fwrite(text.data(), 1, text.size(), stdout);
}

const char* ai_state_name(int index)
{
    return index >= 0 && index < kAiStateNameCount ? kAiStateNames[index] : "?";
}

std::string step_trace_line(const World& world)
{
    // Slot 0 is read without a look at in_use, so the line comes out even for an empty slot.
    const FighterSlot& f = world.fighters[0];
    std::string line;
    append_format(
        line,
        "step %lld state %d mode %d clip %d phase %.2f pos %.4f %.4f %.4f vel %.4f %.4f %.4f heading "
        "%.2f %s contact %x head %.3f\n",
        static_cast<long long>(world.step_count), f.move_state, f.move_phase, f.motion,
        fixed::to_double(f.motion_time), fixed::to_double(f.position[0]), fixed::to_double(f.position[1]),
        fixed::to_double(f.position[2]), fixed::to_double(f.velocity[0]), fixed::to_double(f.velocity[1]),
        fixed::to_double(f.velocity[2]), double(viewer_angle_degrees(f.heading)),
        f.grounded != 0 ? "ground" : "air", unsigned(f.collision_flags), fixed::to_double(f.head_height));
    return line;
}

std::string ai_trace_lines(const World& world)
{
    std::string lines;
    for (int i = 0; i < World::kFighters; ++i) {
        const FighterSlot& f = world.fighters[i];
        // With no computer fighter present the result is an empty string.
        if (f.in_use == 0 || f.seat != kComputerSeat)
            continue;
        const AiState& ai = world.ai[i];
        // Some labels differ from the field names: state is followed by ai.state and then the name
        // of ai.step, mode is ai.pattern, mem is chase_timer, and motion is the fighter's
        // move_state, which step_trace_line calls state.
        append_format(
            lines,
            "ai %lld slot %d state %d %s mode %d target %d mem %d dist %.2f pos %.2f %.2f %.2f hd %.1f "
            "motion %d axes %.2f %.2f %.2f %.2f buttons %x route %d/%d kind %d seg %d from %.2f %.2f "
            "%.2f timers %d %d rng %d\n",
            static_cast<long long>(world.step_count), i, ai.state, ai_state_name(ai.step), ai.pattern,
            ai.target, int(ai.chase_timer), fixed::to_double(ai.target_distance),
            fixed::to_double(f.position[0]), fixed::to_double(f.position[1]), fixed::to_double(f.position[2]),
            double(viewer_angle_degrees(f.heading)), f.move_state, fixed::to_double(ai.saved_axes[0]),
            fixed::to_double(ai.saved_axes[1]), fixed::to_double(ai.saved_axes[2]),
            fixed::to_double(ai.saved_axes[3]), unsigned(ai.saved_buttons), ai.route_node_next, ai.route_node,
            ai.route_kind, ai.route_segment, fixed::to_double(ai.route_point[0]),
            fixed::to_double(ai.route_point[1]), fixed::to_double(ai.route_point[2]), int(ai.state_timer),
            int(ai.step_timer), world.random);
    }
    return lines;
}

void print_ai_trace(const World& world)
{
    const std::string lines = ai_trace_lines(world);
    std::fwrite(lines.data(), 1, lines.size(), stdout);
}
