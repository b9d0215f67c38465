/*
 * Turns a fighter's velocity into a new position for one step. fighter_air_step changes the
 * velocity by thrust, gravity, stick and drag and records the change in push; fighter_move then
 * travels the velocity, half the push and two impulses, and settles the result against craft,
 * floor, faces and props. The fighter is a sphere of leg_radius resting on its position, joined by
 * a second sphere at head height while airborne. At the end velocity and grounded are rewritten
 * for the locomotion code, which also reads last_velocity.
 */
#include "world/fighter/fighter_body_move.h"

#include <cstring>

#include "world/collision/collision_geometry.h"
#include "world/collision/collision_queries.h"
#include "world/data/battle_data.h"
#include "world/fighter/fighter_input_bits.h"
#include "world/fighter/move_states.h"
#include "world/fixed/int_ops.h"
#include "world/stage/craft_contact.h"
#include "world/stage/prop_collision.h"

namespace {

using fixed::Vec3;

constexpr std::int32_t kMoveGravity = 446; // 0.0068
constexpr std::int32_t kFallAccel = -2676; // 0.0408
constexpr std::int32_t kBoostAccel = 446;
constexpr std::int32_t kBoostSpend = 1784;
constexpr std::int64_t kBoostShare = 3363; // 5.1% toward the launch speed
constexpr std::int64_t kBoostKeep = 62173;
constexpr std::int32_t kAxisThreshold = 656;
constexpr std::int64_t kAirTurnCarry = 21845; // a third
constexpr std::int64_t kAirControl = 128;
constexpr std::int64_t kAirDrag = 65043;   // 0.9925
constexpr std::int32_t kMaxSpeed = 163840; // 2.5
constexpr std::int32_t kMaxImpulseB = 172970;
constexpr std::int32_t kBodyRestitution = 6554;
constexpr std::int32_t kJumpState = 4;

Vec3 to_vec(const std::int32_t (&v)[3])
{
    return {v[0], v[1], v[2]};
}

void store_body_vector(std::int32_t (&out)[3], const Vec3& v)
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// Works in 64 bits so that INT32_MIN can be negated; 3 gives 2 and -3 gives -2, the same size both
// ways.
std::int32_t half_away(std::int32_t v)
{
    const std::int64_t w = v;
    return static_cast<std::int32_t>(w >= 0 ? (w + 1) / 2 : -((-w + 1) / 2));
}

std::int64_t length_of(const Vec3& v)
{
    return static_cast<std::int64_t>(fixed::isqrt(vec_length_sq(v)));
}

// v scaled to the given length when it is longer.
Vec3 limit_length(const Vec3& v, std::int32_t limit)
{
    const std::int64_t len = length_of(v);
    // A zero vector leaves here, so the divisions below have a length above zero.
    if (len <= limit) {
        return v;
    }
    return {fixed::div_round(std::int64_t{v.x} * limit, len),
            fixed::div_round(std::int64_t{v.y} * limit, len),
            fixed::div_round(std::int64_t{v.z} * limit, len)};
}

// Clears the horizontal speed too, so code that needs the speed of arrival reads last_velocity
// instead.
void land(FighterSlot& f)
{
    f.grounded = 1;
    f.velocity[0] = f.velocity[1] = f.velocity[2] = 0;
}

} // namespace

// Picks the vertical acceleration first, then applies turning, stick control and drag to the
// horizontal speed. thrust_cut is a latch: once set, each air step falls with kFallAccel until
// fighter_locomotion clears it on the ground.
void fighter_air_step(FighterSlot& f, std::int64_t step)
{
    std::int32_t vx0 = f.velocity[0];
    std::int32_t vy0 = f.velocity[1];
    std::int32_t vz0 = f.velocity[2];
    const std::uint32_t b = f.buttons;
    const bool cut = f.thrust_cut != 0;
    const auto fall = [&] {
        f.vertical_accel = kFallAccel;
        return kFallAccel;
    };
    std::int32_t a = 0;
    if (f.move_state != kJumpState) {
        if ((b & kJumpPressed) != 0) {
            if (!cut) {
                f.motion_looped = 0;
                f.thrust_cut = 1;
            }
            a = fall();
        } else {
            a = cut ? fall() : f.vertical_accel;
        }
    } else if ((b & kJumpHeld) == 0) {
        a = cut ? fall() : f.vertical_accel;
    } else if (f.jump_released != 0) {
        if (cut) {
            a = fall();
        } else {
            // Half the fuel already burnt is the speed to fall below: with jump_thrust 20000 and
            // 8000 left, h is 6000, so a rise of 5000 is cut and one of 7000 goes on.
            const std::int32_t h = half_away(fixed::wrap_sub(f.jump_thrust, f.boost_fuel));
            if (h > vy0) {
                f.thrust_cut = 1;
                f.motion_looped = 0;
                a = fall();
            } else {
                a = f.vertical_accel;
            }
        }
    } else {
        // Fuel is paid on every second step counted from the launch; the latch carries that
        // decision over the odd step between.
        const bool even = ((static_cast<std::uint64_t>(step) - f.jump_tick) & 1) == 0;
        if (even) {
            f.boost_latch = f.boost_fuel > 0 ? 1 : 0;
        }
        if (f.boost_latch != 0) {
            // The two shares add up to 65536, so the rise eases toward jump_launch. vy0 itself is
            // replaced, which keeps this blend out of push below.
            vy0 = fixed::saturate32(fixed::round16_sat(std::int64_t{f.jump_launch} * kBoostShare) +
                                    std::int64_t{fixed::round16_sat(std::int64_t{vy0} * kBoostKeep)});
            f.velocity[1] = vy0;
            if (even) {
                if (f.boost_fuel > kBoostSpend) {
                    f.boost_fuel -= kBoostSpend;
                    f.boost_accel = kBoostAccel;
                } else {
                    const std::int32_t rest = kBoostSpend - f.boost_fuel;
                    f.boost_accel = (rest + 2) >> 2; // quarter, halves up
                    f.boost_fuel = 0;
                }
            }
            f.vertical_accel = f.boost_accel;
        }
        a = cut ? fall() : f.vertical_accel;
    }
    const std::int32_t vy = fixed::wrap_add(vy0, a);
    std::int32_t vx = vx0;
    std::int32_t vz = vz0;

    const std::int32_t t = f.stick_turn;
    if (t >= kAxisThreshold || t <= -kAxisThreshold) {
        // A positive stick lowers the heading. With run held, the velocity turns the same way by a
        // third of the angle.
        const std::int32_t o = fixed::round16_sat(std::int64_t{t} * f.air_turn_rate);
        f.heading -= static_cast<std::uint32_t>(o);
        if ((b & kRunHeld) != 0) {
            const std::uint32_t r =
                static_cast<std::uint32_t>(fixed::round16_sat(-std::int64_t{o} * kAirTurnCarry));
            fixed::rotate_xz_fixed(vx, vz, r, vx, vz);
        }
    }
    const std::int32_t fw = f.stick_forward;
    if (fw >= kAxisThreshold || fw <= -kAxisThreshold) {
        const std::int64_t o = fixed::round16_sat(std::int64_t{fw} * kAirControl);
        std::int32_t ux = 0;
        std::int32_t uz = 0;
        // Uses the heading just turned, so control pushes along the new facing; full stick adds
        // 128 raw units a step.
        fixed::rotate_xz_fixed(0, fixed::kOne, f.heading, ux, uz);
        vx = fixed::wrap_add(vx, fixed::round16_sat(o * ux));
        vz = fixed::wrap_add(vz, fixed::round16_sat(o * uz));
    }
    // Division truncates toward zero, unlike a shift, so a small speed of either sign dies out: 1
    // and -1 both become 0.
    vx = static_cast<std::int32_t>(std::int64_t{vx} * kAirDrag / fixed::kOne);
    vz = static_cast<std::int32_t>(std::int64_t{vz} * kAirDrag / fixed::kOne);

    f.velocity[0] = vx;
    f.velocity[1] = vy;
    f.velocity[2] = vz;
    f.push[0] = fixed::wrap_add(f.push[0], fixed::wrap_sub(vx, vx0));
    f.push[1] = fixed::wrap_add(f.push[1], fixed::wrap_sub(vy, vy0));
    f.push[2] = fixed::wrap_add(f.push[2], fixed::wrap_sub(vz, vz0));
}

void fighter_move(FighterSlot& f, const BattleData& data, StageState* stage)
{
    const BattleCollisionGrid& grid = data.collision;
    // Gravity goes into push as well, because it is part of the velocity change that is halved
    // into the travel below.
    f.velocity[1] = fixed::wrap_sub(f.velocity[1], kMoveGravity);
    f.push[1] = fixed::wrap_sub(f.push[1], kMoveGravity);
    for (int k = 0; k < 3; ++k) {
        f.previous_position[k] = f.position[k];
        // Kept before limits and collision: land() may zero the velocity, and the landing, slide
        // and clip changes in the locomotion code start from this value.
        f.last_velocity[k] = f.velocity[k];
    }
    const Vec3 velocity = limit_length(to_vec(f.velocity), kMaxSpeed);
    store_body_vector(f.velocity, velocity);
    const Vec3 d = limit_length({fixed::wrap_add(velocity.x, half_away(f.push[0])),
                                 fixed::wrap_add(velocity.y, half_away(f.push[1])),
                                 fixed::wrap_add(velocity.z, half_away(f.push[2]))},
                                kMaxSpeed);
    // Each impulse has its own limit, so together with d a step can cover more than kMaxSpeed.
    const Vec3 ia = limit_length(to_vec(f.impulse_a), kMaxSpeed);
    const Vec3 ib = limit_length(to_vec(f.impulse_b), kMaxImpulseB);
    store_body_vector(f.impulse_a, ia);
    store_body_vector(f.impulse_b, ib);
    const Vec3 old = to_vec(f.position);
    const Vec3 moved{fixed::wrap_add(fixed::wrap_add(fixed::wrap_add(old.x, d.x), ia.x), ib.x),
                     fixed::wrap_add(fixed::wrap_add(fixed::wrap_add(old.y, d.y), ia.y), ib.y),
                     fixed::wrap_add(fixed::wrap_add(fixed::wrap_add(old.z, d.z), ia.z), ib.z)};
    store_body_vector(f.applied_velocity, velocity);

    const std::int32_t r = f.leg_radius;
    CollisionBody body;
    // The sphere's centre lies one radius above the feet, which is the point that position stores.
    body.position = {moved.x, fixed::wrap_add(moved.y, r), moved.z};
    body.previous_position = {old.x, fixed::wrap_add(old.y, r), old.z};
    body.velocity = velocity;
    body.radius = r;
    body.restitution = kBodyRestitution;
    // Cleared each step, so a crate touched earlier is not reported again when the contact test is
    // skipped.
    for (std::int32_t& kind : f.picked_crate_kinds) {
        kind = -1;
    }

    std::int32_t flags = 0;
    if (stage != nullptr && stage->no_scatter == 0) {
        const CraftContact contact =
            craft_contact(*stage, body.position, fixed::wrap_add(old.y, r), r, f.combat.alive != 0);
        flags = contact.flags;
        std::memcpy(f.picked_crate_kinds, contact.kinds, sizeof f.picked_crate_kinds);
        std::memcpy(f.picked_crate_positions, contact.positions, sizeof f.picked_crate_positions);
    }
    // After a move shorter than the radius the old and new spheres overlap, so the plain contact
    // tests can still meet a face in between; longer moves need the sweep.
    if (r < 1 || length_of(fixed::vec_sub(body.position, body.previous_position)) >= r) {
        flags |= collision_sweep_body(grid, body.previous_position, body.position, body);
    }

    const bool was_grounded = f.grounded != 0;
    const std::int64_t speed = length_of(velocity);
    std::int64_t foot = std::int64_t{body.position.y} - r;
    if (was_grounded) {
        // A standing fighter reaches further down by its speed, so walking downhill keeps it on
        // the floor: at speed 0.5 a drop of 0.3 is followed.
        foot -= speed;
    }
    bool on_ground = false;
    std::int32_t height = 0;
    Vec3 floor_normal;
    const std::uint32_t floor_bits = collision_ground_height(grid, body.position, height, floor_normal);
    if (height >= foot) {
        body.position.y = fixed::wrap_add(height, r);
        flags |= static_cast<std::int32_t>(floor_bits);
        on_ground = true;
    }

    CollisionBody head;
    std::int32_t head_flags = 0;
    const bool airborne = !was_grounded;
    if (was_grounded) {
        const std::int32_t contact = collision_collide_body(grid, body);
        flags |= contact;
        // No floor touched: look below the sphere as far as the speed reaches, set it on the face
        // found and collide again at the new height.
        if ((contact & kCollisionFloor) == 0) {
            Vec3 hit;
            const Vec3 below{body.position.x, fixed::saturate32(std::int64_t{body.position.y} - r - speed),
                             body.position.z};
            if ((collision_segment_faces(grid, body.position, below, hit) & kCollisionFloor) != 0) {
                body.position.y = fixed::wrap_add(hit.y, r);
                flags |= collision_collide_body(grid, body);
            }
        }
    } else {
        flags |= collision_collide_body(grid, body);
        // Puts the head sphere's top at head_height: with height 5 and radius 1 the lift is 3, the
        // centre 4 and the top 5.
        const std::int32_t lift = fixed::wrap_sub(f.head_height, 2 * r);
        head = body;
        head.position.y = fixed::wrap_add(body.position.y, lift);
        head.previous_position.y = fixed::wrap_add(body.previous_position.y, lift);
        if (f.move_state != kOutState) {
            head_flags = collision_collide_body(grid, head);
        }
    }

    if (stage != nullptr) {
        if (!(airborne && f.move_state == kOutState)) {
            flags |= stage_props_touch(*stage, grid, body);
            if (airborne) {
                head_flags |= stage_props_touch(*stage, grid, head);
            }
        }
    }
    Vec3 hit;
    // If a face or prop lies between the start and the settled centre, the whole step is undone
    // and counts as standing.
    bool crossed = collision_segment_point(grid, body.previous_position, body.position, hit, false);
    if (!crossed && stage != nullptr) {
        crossed = stage_props_segment_hit(*stage, body.previous_position, body.position);
    }
    if (crossed) {
        body.position = body.previous_position;
        flags |= kCollisionFloor;
    }

    // With a head contact the head sphere decides the position, and the feet are worked back from
    // its centre as y + r - head_height.
    if (head_flags != 0) {
        if (collision_segment_point(grid, head.previous_position, head.position, hit, false)) {
            head.position = head.previous_position;
            head_flags |= kCollisionFloor;
            land(f);
        } else if (on_ground || (flags & kCollisionFloor) != 0) {
            land(f);
        } else {
            f.grounded = 0;
            store_body_vector(f.velocity, head.velocity);
        }
        f.position[0] = head.position.x;
        f.position[2] = head.position.z;
        f.position[1] = fixed::wrap_sub(fixed::wrap_add(head.position.y, r), f.head_height);
        f.collision_flags = flags | head_flags;
        return;
    }
    if (on_ground || (flags & kCollisionFloor) != 0) {
        land(f);
    } else {
        f.grounded = 0;
        store_body_vector(f.velocity, body.velocity);
    }
    f.position[0] = body.position.x;
    f.position[1] = fixed::wrap_sub(body.position.y, r);
    f.position[2] = body.position.z;
    f.collision_flags = flags;
}
