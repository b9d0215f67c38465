/*
 * Holds the whole mutable state of one fighter as a flat record with a fixed byte layout. In a
 * tick, the pad step writes the stick axes and action bits, aiming and locomotion read them, and
 * the results stay here for the next tick. Timers, latches and values to ease from therefore
 * persist between ticks, while a few fields are cleared as each tick begins. Gaps are named as
 * reserved members, and the assertions at the end pin the size and many offsets, so a new or
 * resized field must be matched there.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "world/camera/fighter_camera.h"
#include "world/pose/fighter_pose.h"
#include "world/weapons/fighter_camo.h"
#include "world/weapons/fighter_combat.h"

// The seat of a fighter no player holds: a computer pilot flies it.
inline constexpr std::int32_t kComputerSeat = -1;

// One fighter of a fight: controls, mobility, body state, locomotion and its four
// sub-records. Plain data, copied and hashed with the World.
struct FighterSlot {
    std::uint8_t in_use;
    // Reserved members carry their own byte offset in their names and fill the gap before the next
    // aligned field; this one covers bytes 1 to 3.
    std::uint8_t reserved_1[3];
    std::int32_t index;
    std::int32_t seat; // 0..3, or kComputerSeat
    // Bit flags: one picks the standard control scheme, value 2 negates the aim stick and value 4
    // turns the double-flick dash off.
    std::int32_t control_flags;
    // Pad bit mask per action slot; a zero mask means the action never fires.
    std::uint16_t button_map[11];
    std::uint8_t reserved_38[2];
    // 0 idle, 1 pushed to plus, 2 released from plus, 3 pushed to minus, 4 released from minus. It
    // must survive between ticks for a double flick to be seen.
    std::int32_t flick_state;
    std::int32_t flick_timer;
    // The four stick axes are 16.16 fixed point, where 65536 is full deflection.
    std::int32_t stick_forward;
    std::int32_t stick_turn;
    std::int32_t stick_aim;
    std::int32_t stick_side;
    // Action bits, not raw pad bits; rebuilt from zero on each tick for a fighter with a seat.
    std::uint32_t buttons;
    std::uint8_t controls_locked;
    // Taken from the raw pad before any lock is applied, so a locked fighter can still report
    // input.
    std::uint8_t has_input;
    // One flag per axis in the order forward, turn, aim, side; nonzero forces that axis to zero
    // while controls_locked is set.
    std::uint8_t lock_axis[4];
    std::uint8_t reserved_74[2];
    // The action bits that survive a lock; bits missing here are dropped.
    std::uint32_t lock_button_mask;
    // Limit on one axis for a single tick: it is reset to 0 once applied, so a lasting limit has
    // to be set again each tick.
    std::int32_t axis_rule;
    std::int32_t loadout_id;
    std::int32_t leg_class;
    std::int32_t body_class;
    std::int32_t leg_kind;
    std::int32_t leg_radius;
    std::int32_t total_weight;
    std::int32_t walk_rate;
    std::int32_t run_rate;
    std::uint8_t walk_rate_scaled;
    std::uint8_t run_rate_scaled;
    std::uint8_t reserved_118[2];
    std::int32_t root_walk;
    std::int32_t jump_power;
    std::int32_t jump_speed;
    std::int32_t jump_thrust;
    std::int32_t jump_launch;
    std::int32_t turn_rate;
    std::int32_t air_turn_rate;
    std::int32_t dodge_ground;
    std::int32_t dodge_air;
    std::int32_t speed_cap;
    std::int32_t landing;
    std::int32_t knockback_resist;
    std::int32_t slide_root;
    std::int32_t slide_gain;
    std::int32_t slide_limit;
    std::int32_t head_height;
    std::int32_t position[3];
    std::int32_t previous_position[3];
    std::int32_t velocity[3];
    std::int32_t last_velocity[3];
    std::int32_t push[3];
    std::int32_t impulse_a[3];
    std::int32_t impulse_b[3];
    std::int32_t saved_velocity[3];
    std::int32_t carry_velocity[3];
    std::int32_t applied_velocity[3];
    std::int32_t front_point[3];
    std::int32_t dodge_velocity[3];
    // Binary angle that wraps in 32 bits; differences are read as signed to get the shorter way
    // round.
    std::uint32_t heading;
    std::uint32_t previous_heading;
    std::uint32_t torso_yaw;
    // Torso yaw at the last ordinary aiming tick, kept as the starting value for the re-centre
    // fade.
    std::uint32_t torso_yaw_hold;
    // Eased towards a share of the turn stick, so it depends on its value from the tick before.
    std::int32_t lean;
    std::int32_t turn_blend;
    std::uint8_t grounded;
    std::uint8_t in_jump;
    std::uint8_t dodge_ready;
    std::uint8_t dash_phase_flag;
    std::uint8_t thrust_cut;
    std::uint8_t jump_released;
    std::uint8_t motion_looped;
    std::uint8_t backwards;
    std::uint8_t sliding;
    std::uint8_t landed;
    std::uint8_t reserved_362[2];
    std::uint32_t air_time;
    std::int32_t boost_fuel;
    std::int32_t vertical_accel;
    std::int32_t boost_accel;
    std::uint8_t boost_latch;
    std::uint8_t reserved_381[3];
    std::uint64_t jump_tick;
    std::int32_t jump_delay;
    std::uint32_t dodge_timer;
    std::int32_t collision_flags;
    std::int32_t move_state;
    std::int32_t move_phase;
    std::int32_t motion;
    // Set to -1 at the start of each tick, ahead of locomotion.
    std::int32_t previous_motion;
    std::uint32_t motion_time;
    std::uint32_t previous_motion_time;
    std::int32_t motion_timing[4];
    std::uint32_t state_counter;
    FighterCamera camera;
    std::int32_t tick_count;
    std::uint8_t locomotion_off;
    std::uint8_t reserved_573[3];
    FighterCombat combat;
    FighterCamo camo;
    std::int32_t picked_crate_kinds[3];
    std::int32_t picked_crate_positions[3][3];
    FighterPose pose;
    std::int32_t motion_marker;
    std::int32_t move_events;
    std::int32_t leg_fx_timers[3];
    std::int32_t leg_fx_clock;
    // Brings tick_events to offset 11216, a multiple of eight: 11208 + 4 + 4.
    std::uint8_t reserved_11212[4];
    std::uint64_t tick_events;
};
// The last field starts at 11216 and takes 8 bytes, which gives 11224 with no tail padding.
static_assert(sizeof(FighterSlot) == 11224);
static_assert(offsetof(FighterSlot, index) == 4);
static_assert(offsetof(FighterSlot, button_map) == 16);
static_assert(offsetof(FighterSlot, flick_state) == 40);
static_assert(offsetof(FighterSlot, buttons) == 64);
static_assert(offsetof(FighterSlot, controls_locked) == 68);
static_assert(offsetof(FighterSlot, lock_axis) == 70);
static_assert(offsetof(FighterSlot, lock_button_mask) == 76);
static_assert(offsetof(FighterSlot, loadout_id) == 84);
static_assert(offsetof(FighterSlot, walk_rate_scaled) == 116);
static_assert(offsetof(FighterSlot, root_walk) == 120);
static_assert(offsetof(FighterSlot, head_height) == 180);
static_assert(offsetof(FighterSlot, position) == 184);
static_assert(offsetof(FighterSlot, dodge_velocity) == 316);
static_assert(offsetof(FighterSlot, heading) == 328);
static_assert(offsetof(FighterSlot, turn_blend) == 348);
static_assert(offsetof(FighterSlot, grounded) == 352);
static_assert(offsetof(FighterSlot, landed) == 361);
static_assert(offsetof(FighterSlot, air_time) == 364);
static_assert(offsetof(FighterSlot, boost_latch) == 380);
static_assert(offsetof(FighterSlot, jump_tick) == 384);
static_assert(offsetof(FighterSlot, jump_delay) == 392);
static_assert(offsetof(FighterSlot, collision_flags) == 400);
static_assert(offsetof(FighterSlot, motion_time) == 420);
static_assert(offsetof(FighterSlot, motion_timing) == 428);
static_assert(offsetof(FighterSlot, state_counter) == 444);
static_assert(offsetof(FighterSlot, camera) == 448);
static_assert(offsetof(FighterSlot, tick_count) == 568);
static_assert(offsetof(FighterSlot, locomotion_off) == 572);
static_assert(offsetof(FighterSlot, combat) == 576);
static_assert(offsetof(FighterSlot, camo) == 2184);
static_assert(offsetof(FighterSlot, picked_crate_kinds) == 2220);
static_assert(offsetof(FighterSlot, picked_crate_positions) == 2232);
static_assert(offsetof(FighterSlot, pose) == 2268);
static_assert(offsetof(FighterSlot, motion_marker) == 11188);
static_assert(offsetof(FighterSlot, move_events) == 11192);
static_assert(offsetof(FighterSlot, leg_fx_timers) == 11196);
static_assert(offsetof(FighterSlot, leg_fx_clock) == 11208);
static_assert(offsetof(FighterSlot, tick_events) == 11216);
