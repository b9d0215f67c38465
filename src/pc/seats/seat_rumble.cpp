/*
 * Turns hits into three-phase motor programs and plays them one step per update. Damage events
 * fill in a seat's program, and the tick counts it down through phases and silent gaps, renewing
 * the motor command on each driven update. The rumbling flag joins the two: it is set when the
 * tick drives a seat, and a stop is sent only while it is set, so idle seats cause no traffic.
 */
#include "pc/seats/seat_rumble.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_gamepad.h>
#include <SDL3/SDL_properties.h>

#include "brindle/api/local_player.h"
#include "pc/seats/framework_players.h"
#include "world/world.h"

namespace {

constexpr const char* kTraceVariable = "GRAVELSTORM_RUMBLE_TRACE";
constexpr const char* kTriggerRumbleProperty = "SDL.joystick.cap.trigger_rumble";
// Longer than one update is meant to last: commands that arrive closer together than this keep the
// motors running, and if updates cease the rumble ends by itself.
constexpr std::uint32_t kCommandMs = 100;
constexpr int kMotorMax = 65535;
constexpr int kGapTicks = 2;
constexpr int kRumbleSeats = 4;
constexpr int kHeavyHit = 500;
constexpr int kSoftestHit = 300;
constexpr int kHardestHit = 1000;

// Motor values are those of a hit of 1000 or more; weaker hits scale them down. With two gap
// updates after each phase, a light program takes 20+2+10+2+4+2 = 40 updates and a heavy one 76.
struct PhaseShape {
    std::int32_t light_ticks;
    std::int32_t heavy_ticks;
    float low;
    float high;
};
constexpr PhaseShape kShapes[3] = {
    {20, 40, 65000.0f, 45000.0f},
    {10, 20, 50000.0f, 35000.0f},
    {4, 10, 30000.0f, 25000.0f},
};

bool trace_on_once()
{
    static const bool on = std::getenv(kTraceVariable) != nullptr;
    return on;
}

std::uint16_t motor_value(float v)
{
    // NaN and negatives fall to 0
    if (!(v > 0.0f))
        return 0;
    // The cap comes before the cast, since converting a float beyond the 16-bit range is
    // undefined.
    return std::uint16_t(std::min(v, float(kMotorMax)));
}

// The held flag mirrors the fighter, not the program. If it were cleared here, a fighter still
// frozen would look newly frozen at the next update and cut its rumble again.
void reset_program(RumbleProgram& program)
{
    const std::uint8_t held = program.held;
    program = RumbleProgram{};
    program.held = held;
}

// The freeze flag: the slot's no-pilot byte, which stops its movement and weapons.
bool fighter_frozen(const World& world, int slot)
{
    return world.battle_state.slots[slot].no_pilot != 0;
}

void stop_seat(RumbleProgram& program, BrindleHandle& framework, int seat)
{
    if (program.rumbling != 0) {
        rumble_seat(framework, seat, 0, 0);
        program.rumbling = 0;
    }
}

} // namespace

void rumble_seat(BrindleHandle& framework, int seat, int low, int high)
{
    const bool trace = trace_on_once();
    const float s = framework_vibration_strength(framework, seat);
    std::vector<SDL_Gamepad*> pads;
    if (const LocalPlayer* player = framework_player(framework, seat)) {
        for (const InputSource& source : player->inputs) {
            if (source.kind != kInputSourceGamepad)
                continue;
            if (SDL_Gamepad* pad = SDL_GetGamepadFromID(SDL_JoystickID(source.device_id)))
                pads.push_back(pad);
        }
    }
    if (pads.empty()) {
        if (trace)
            std::printf("rumble seat %d %d %d: no pad\n", seat, low, high);
        return;
    }
    // A zero command also gets zero duration.
    const std::uint32_t duration = low != 0 || high != 0 ? kCommandMs : 0;
    const std::uint16_t lo = motor_value(s * float(low));
    const std::uint16_t hi = motor_value(s * float(high));
    // The triggers get half the motor value, cut to a whole number before the strength applies:
    // 5001 at strength 0.5 gives 2500, then 1250.
    const std::uint16_t left = motor_value(std::trunc(float(low) / 2.0f) * s);
    const std::uint16_t right = motor_value(std::trunc(float(high) / 2.0f) * s);
    for (SDL_Gamepad* pad : pads) {
        const bool sent = SDL_RumbleGamepad(pad, lo, hi, duration);
        if (trace)
            std::printf("rumble seat %d %u %u %s\n", seat, unsigned(lo), unsigned(hi),
                        sent ? "sent" : SDL_GetError());
        if (SDL_GetBooleanProperty(SDL_GetGamepadProperties(pad), kTriggerRumbleProperty, false))
            SDL_RumbleGamepadTriggers(pad, left, right, duration);
    }
}

void rumble_on_damage(SeatRumble& rumble, BrindleHandle& framework, const World& world)
{
    for (int i = 0; i < World::kFighters; ++i) {
        const FighterSlot& f = world.fighters[i];
        if (f.in_use == 0 || f.seat < 0 || f.seat >= kRumbleSeats)
            continue;
        RumbleProgram& program = rumble.programs[f.seat];
        const bool frozen = fighter_frozen(world, i);
        // Only the change into the frozen state cuts a program. Events are read after this loop,
        // so a hit in the same update, or later while the fighter stays frozen, still starts one.
        if (frozen && program.held == 0) {
            stop_seat(program, framework, f.seat);
            reset_program(program);
        }
        program.held = frozen ? 1 : 0;
    }
    // The clamp keeps the loop inside the event array whatever the stored count says.
    const int count = std::clamp(world.combat.event_count, 0, int(std::size(world.combat.events)));
    for (int e = 0; e < count; ++e) {
        const CombatEvent& event = world.combat.events[e];
        if (event.kind != CombatEvent::kRumble || event.slot < 0 || event.slot >= World::kFighters)
            continue;
        const int seat = world.fighters[event.slot].seat;
        if (seat < 0 || seat >= kRumbleSeats)
            continue;
        const int d = event.value;
        // Damage is held to 300..1000, giving a scale of 0.3 to 1. A hit of 500 gives 0.5 and the
        // heavy lengths, so the first phase runs 40 updates at 32500 low and 22500 high.
        const float x = float(std::clamp(d, kSoftestHit, kHardestHit)) / float(kHardestHit);
        RumbleProgram& program = rumble.programs[seat];
        for (int p = 0; p < 3; ++p) {
            const PhaseShape& shape = kShapes[p];
            program.phases[p].ticks = d < kHeavyHit ? shape.light_ticks : shape.heavy_ticks;
            program.phases[p].low = std::int32_t(shape.low * x);
            program.phases[p].high = std::int32_t(shape.high * x);
        }
        // A new hit replaces a program in progress from its first phase. The rumbling flag is left
        // alone, so motors already running still get their stop.
        program.phase = 0;
        program.ticks_left = program.phases[0].ticks;
        program.in_gap = 0;
        if (std::getenv(kTraceVariable) != nullptr)
            std::printf("rumble start seat %d damage %d\n", seat, d);
    }
}

void rumble_tick(SeatRumble& rumble, BrindleHandle& framework, bool enabled)
{
    for (int seat = 0; seat < kRumbleSeats; ++seat) {
        RumbleProgram& program = rumble.programs[seat];
        bool drove = false;
        if (program.phase >= 0) {
            if (program.in_gap != 0) {
                // The gap after the third phase leads to idle instead of another phase.
                if (--program.ticks_left == 0) {
                    if (program.phase < 2) {
                        ++program.phase;
                        program.ticks_left = program.phases[program.phase].ticks;
                        program.in_gap = 0;
                    } else {
                        program.phase = -1;
                    }
                }
            } else {
                const RumblePhase& phase = program.phases[program.phase];
                // The update that brings the count to zero still drives the motors below, so a
                // phase of 4 ticks sends four commands. The count has to start above zero, because
                // only an exact zero ends the phase.
                if (--program.ticks_left == 0) {
                    program.in_gap = 1;
                    program.ticks_left = kGapTicks;
                }
                if (enabled && (phase.low != 0 || phase.high != 0)) {
                    rumble_seat(framework, seat, phase.low, phase.high);
                    program.rumbling = 1;
                    drove = true;
                }
            }
        }
        // Gaps, idle seats, silent phases and disabled ticks all end up here; the first such
        // update sends the stop and later ones send nothing.
        if (!drove)
            stop_seat(program, framework, seat);
    }
}

void rumble_stop_all(SeatRumble& rumble, BrindleHandle& framework)
{
    for (int seat = 0; seat < kRumbleSeats; ++seat) {
        stop_seat(rumble.programs[seat], framework, seat);
        reset_program(rumble.programs[seat]);
    }
}
