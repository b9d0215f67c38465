#include "pc/input/player_input.h"

#include "pc/seats/seat_read_context.h"
#include "world/fixed/fixed_point.h"
#include "world/world.h"

namespace {

constexpr float kPitchUnit = 0.02617994f;     // pi / 120, the simulation's aim pitch per update
constexpr float kAimHalfWindow = 0.78539816f; // pi / 4, the torso's reach either way
constexpr std::int32_t kStandardControl = 1;

// A 32-bit angle in radians, through 16.16 fixed point as the simulation holds it.
float angle_radians(std::int32_t angle)
{
    return fixed::to_float(fixed::angle_to_radians16(angle));
}

} // namespace

void seat_fighter_context(const World& world, SeatReadContext& context)
{
    for (SeatAim& aim : context.aims)
        aim = SeatAim{};
    for (const FighterSlot& f : world.fighters) {
        if (f.in_use == 0 || f.seat < 0 || f.seat >= World::kSeats)
            continue;
        SeatAim& aim = context.aims[f.seat];
        const bool standard = (f.control_flags & kStandardControl) != 0;
        aim.turn_unit = angle_radians(f.turn_rate);
        aim.pitch_unit = kPitchUnit;
        aim.airborne = f.in_jump != 0 && !standard;
        if (!standard) {
            // The mouse turns the torso here, which stays within a quarter of pi either way.
            const float yaw = angle_radians(static_cast<std::int32_t>(f.torso_yaw));
            aim.window_low = yaw - kAimHalfWindow;
            aim.window_high = yaw + kAimHalfWindow;
        }
    }
}
