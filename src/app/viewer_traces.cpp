/*
 * Formats the world's current state as lines of text: one line for fighter 0, and one for each
 * computer-controlled fighter in use. Both formatters only read the world and build their string
 * through a shared bounded printf helper, dividing raw values by 65536 to show them as fractions.
 * The AI lines also turn a step number into a name.
 */
#include "app/viewer_traces.h"

#include <cstdarg>
#include <cstdio>

#include "app/viewer_fighter_slots.h"
#include "world/world.h"

namespace {

// Raw values hold 65536 per whole unit, so 98304 prints as 1.50. Being a double, it also makes
// each quotient the type that %f expects.
constexpr double kTracesOne = 65536.0;

// Indexed by the AI's step value, so the order matters: 6 is combat and 30, the last, is
// rk_strafe_upd. Inserting a name shifts every name after it.
constexpr const char* kAiStateNames[] = {
    "stand_fire",    "stand_fire_upd", "route",        "route_upd",  "pause2",        "pause2_upd",
    "combat",        "combat_upd",     "lost_target",  "search_upd", "pause4",        "pause4_upd",
    "back_off",      "back_off_upd",   "wander",       "wander_upd", "ram_start",     "ram_jump",
    "ram_coast",     "crate_start",    "crate",        "rk_aim",     "rk_aim_upd",    "rk_hold",
    "rk_hold_upd",   "rk_route",       "rk_route_upd", "rk_attack",  "rk_attack_upd", "rk_strafe",
    "rk_strafe_upd",
};
constexpr int kAiStateNameCount = int(sizeof kAiStateNames / sizeof kAiStateNames[0]);

// Appends at most 511 characters per call. vsnprintf returns the length the full text needs, so a
// result of 600 is cut to 511 and the closing newline is lost; zero or a negative error result
// appends nothing.
__attribute__((format(printf, 2, 3))) void append_format(std::string& out, const char* format, ...)
{
    char buffer[512];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    if (length > 0)
        out.append(buffer, std::size_t(length) < sizeof buffer ? std::size_t(length) : sizeof buffer - 1);
}

} // namespace

const char* ai_state_name(int index)
{
    return index >= 0 && index < kAiStateNameCount ? kAiStateNames[index] : "?";
}

std::string step_trace_line(const World& world)
{
    const FighterSlot& f = world.fighters[0];
    std::string line;
    append_format(
        line,
        "step %lld state %d mode %d clip %d phase %.2f pos %.4f %.4f %.4f vel %.4f %.4f %.4f heading "
        "%.2f %s contact %x head %.3f\n",
        static_cast<long long>(world.step_count), f.move_state, f.move_phase, f.motion,
        f.motion_time / kTracesOne, f.position[0] / kTracesOne, f.position[1] / kTracesOne,
        f.position[2] / kTracesOne, f.velocity[0] / kTracesOne, f.velocity[1] / kTracesOne,
        f.velocity[2] / kTracesOne, double(viewer_angle_degrees(f.heading)),
        f.grounded != 0 ? "ground" : "air", unsigned(f.collision_flags), f.head_height / kTracesOne);
    return line;
}

// Entry i of fighters and of ai belong together, so one index reads both. The result is empty when
// no computer fighter is in use.
std::string ai_trace_lines(const World& world)
{
    std::string lines;
    for (int i = 0; i < World::kFighters; ++i) {
        const FighterSlot& f = world.fighters[i];
        if (f.in_use == 0 || f.seat != kComputerSeat)
            continue;
        const AiState& ai = world.ai[i];
        // The printed name is looked up from ai.step, while the number before it is ai.state.
        append_format(
            lines,
            "ai %lld slot %d state %d %s mode %d target %d mem %d dist %.2f pos %.2f %.2f %.2f hd %.1f "
            "motion %d axes %.2f %.2f %.2f %.2f buttons %x route %d/%d kind %d seg %d from %.2f %.2f "
            "%.2f timers %d %d rng %d\n",
            static_cast<long long>(world.step_count), i, ai.state, ai_state_name(ai.step), ai.pattern,
            ai.target, int(ai.chase_timer), ai.target_distance / kTracesOne, f.position[0] / kTracesOne,
            f.position[1] / kTracesOne, f.position[2] / kTracesOne, double(viewer_angle_degrees(f.heading)),
            f.move_state, ai.saved_axes[0] / kTracesOne, ai.saved_axes[1] / kTracesOne,
            ai.saved_axes[2] / kTracesOne, ai.saved_axes[3] / kTracesOne, unsigned(ai.saved_buttons),
            ai.route_node_next, ai.route_node, ai.route_kind, ai.route_segment,
            ai.route_point[0] / kTracesOne, ai.route_point[1] / kTracesOne, ai.route_point[2] / kTracesOne,
            int(ai.state_timer), int(ai.step_timer), world.random);
    }
    return lines;
}

void print_ai_trace(const World& world)
{
    const std::string lines = ai_trace_lines(world);
    std::fwrite(lines.data(), 1, lines.size(), stdout);
}
