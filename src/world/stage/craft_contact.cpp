/*
 * Tests a fighter's body sphere against the supply craft, then against three crates. The craft
 * either carries the centre along or pushes it out to the contact distance, and the crates are
 * tested from that moved centre. Crates taken are reported in the result and retired in the stage
 * state.
 */
#include "world/stage/craft_contact.h"

#include <bit>

#include "world/fixed/int_ops.h"

namespace {

// Contains the push bit 0x80000 as well, so only 0x8 tells riding from being pushed.
constexpr std::int32_t kRideFlags = 0x80008;
constexpr std::int32_t kPushFlags = 0x80000;
constexpr std::int32_t kPickFlag = 0x100000;

std::uint64_t length_sq(const std::int64_t (&d)[3])
{
    return static_cast<std::uint64_t>(d[0] * d[0]) + static_cast<std::uint64_t>(d[1] * d[1]) +
           static_cast<std::uint64_t>(d[2] * d[2]);
}

// centre + d x reach / |d|, with d and |d|^2 scaled up together for precision.
fixed::Vec3 push_out(const std::int32_t (&centre)[3], std::int64_t (&d)[3], std::uint64_t q,
                     std::int64_t reach)
{
    const int zeros = std::countl_zero(q);
    if (zeros >= 3) {
        // The shift is kept even so that its root is a whole shift: 21 leading zeros give k = 18,
        // scaling q by 2^18 and d by 2^9. The quotient is unchanged while the integer root keeps
        // more digits.
        const int k = (zeros - 2) & ~1;
        q <<= k;
        for (std::int64_t& c : d) {
            c *= std::int64_t{1} << (k / 2);
        }
    }
    const auto length = static_cast<std::int64_t>(fixed::isqrt(q));
    std::int32_t out[3];
    for (int k = 0; k < 3; ++k) {
        out[k] = fixed::wrap_add(centre[k], fixed::div_round(d[k] * reach, length));
    }
    return {out[0], out[1], out[2]};
}

} // namespace

CraftContact craft_contact(StageState& stage, fixed::Vec3& p, std::int32_t reference_height,
                           std::int32_t radius, bool may_pick_up)
{
    CraftContact contact;
    const SupplyCraft& craft = stage.craft;
    if (craft.state != 0 && craft.state != 6) {
        const std::int64_t reach = std::int64_t{radius} + kCraftRadius;
        if (reach <= 0) {
            return contact;
        }
        const std::int32_t(&c)[3] = craft.body_centre;
        std::int64_t d[3] = {std::int64_t{p.x} - c[0], std::int64_t{p.y} - c[1], std::int64_t{p.z} - c[2]};
        const std::uint64_t q = length_sq(d);
        // Besides overlapping, the centre must be less than radius + 1.0 above the craft's. With
        // radius 1.0 the reach is 4.0, yet a centre 2.5 straight above is no contact.
        if (q < static_cast<std::uint64_t>(reach * reach) && d[1] < std::int64_t{radius} + fixed::kOne) {
            // Riding sets the height from the craft and adds its velocity on each axis; otherwise
            // the centre moves out along the line between the two centres.
            if (std::int64_t{c[1]} + radius < reference_height) {
                p = {fixed::wrap_add(p.x, craft.velocity[0]),
                     fixed::wrap_add(std::int64_t{c[1]} + radius + fixed::kOne, craft.velocity[1]),
                     fixed::wrap_add(p.z, craft.velocity[2])};
                contact.flags = kRideFlags;
            } else {
                p = push_out(c, d, q, reach);
                contact.flags = kPushFlags;
            }
        }
    }
    if (!may_pick_up) {
        return contact;
    }
    const std::int64_t reach = std::int64_t{radius} + kCrateRadius;
    for (int k = 0; k < 3; ++k) {
        SupplyCrate& crate = stage.crates[k];
        if (crate.state < 1 || crate.state > 3) {
            continue;
        }
        if (reach <= 0) {
            return contact;
        }
        const std::int64_t d[3] = {std::int64_t{p.x} - crate.position[0],
                                   std::int64_t{p.y} - crate.position[1],
                                   std::int64_t{p.z} - crate.position[2]};
        if (length_sq(d) < static_cast<std::uint64_t>(reach * reach)) {
            // OR keeps the craft's flags, and the loop goes on, so one step can take several
            // crates.
            contact.flags |= kPickFlag;
            contact.kinds[k] = crate.kind;
            for (int j = 0; j < 3; ++j) {
                // The position is copied out before being zeroed. State 4 lies outside the 1 to 3
                // accepted above, so a taken crate is not picked again while it stays there.
                contact.positions[k][j] = crate.position[j];
                crate.position[j] = 0;
            }
            crate.release_delay = 0;
            crate.life = kCrateLife;
            crate.state = kCrateGone;
        }
    }
    return contact;
}
