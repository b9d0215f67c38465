// Runs the scripted six-fighter fight (computer pilots, shots, stage props and the supply
// craft, an entry walk, an exit zone and a knock-out replay) and prints one line per step: the simulation and
// whole-state hashes and a fold of the fixed-point kit's results. The determinism test builds this with
// several compilers and optimisation levels and compares the outputs.

#include <cstdint>
#include <cstdio>

#include "world/fixed/fixed_point.h"
#include "world/fixed/frame_math.h"
#include "world/fixed/rand_draws.h"
#include "world/hash/world_hash.h"
#include "world/pose/limb_solvers.h"
#include "world/support/six_fighter_fight.h"
#include "world/world.h"

int main()
{
    SixFighterFight fight;
    const RandTable& table = fight.table();
    World* world = &fight.world();
    for (int step = 0; step < SixFighterFight::kSteps; ++step) {
        fight.run_step(step);

        std::uint64_t kit = kWorldHashSeed;
        const std::int32_t a = static_cast<std::int32_t>(static_cast<std::uint32_t>(step) * 2654435761u);
        const std::int32_t b = static_cast<std::int32_t>(static_cast<std::uint32_t>(step) * 40503u + 12345u);
        hash_mix(kit, static_cast<std::uint32_t>(fixed::atan2(a, b)));
        hash_mix(kit, fixed::isqrt(static_cast<std::uint64_t>(a) * 2654435761u));
        const fixed::Vec3 n = fixed::normalise(a, b, std::int64_t{a} * b);
        hash_mix(kit,
                 static_cast<std::uint32_t>(n.x) ^ (std::uint64_t(static_cast<std::uint32_t>(n.z)) << 32));
        hash_mix(kit, static_cast<std::uint32_t>(fixed::div_round(std::int64_t{a} << 16, b)));
        hash_mix(kit, static_cast<std::uint32_t>(rand_table_scaled_rounded(table, world->random, a)));
        hash_mix(kit, static_cast<std::uint32_t>(rand_table_scaled(table, world->random, b)));

        // Frames, quaternions and the leg solver at angles and lengths of this step.
        FixedFrame p{};
        rotation_from_angles(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b),
                             static_cast<std::uint32_t>(a ^ b), p);
        FixedFrame q{};
        rotation_from_angles(static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(a), 0, q);
        const FixedFrame mid = frame_blend(p, q, (step * 219) & 0xFFFF);
        FixedFrame knee, ankle, foot;
        two_bone_solve({a >> 12, b >> 12, (a ^ b) >> 13}, mid, 0x20000, 0x18000,
                       static_cast<std::uint8_t>(step & 1), knee, ankle, foot);
        hash_mix(kit, static_cast<std::uint32_t>(mid.x_axis[0]) ^
                          (std::uint64_t(static_cast<std::uint32_t>(mid.z_axis[1])) << 32));
        hash_mix(kit, static_cast<std::uint32_t>(foot.origin[0]) ^
                          (std::uint64_t(static_cast<std::uint32_t>(ankle.origin[2])) << 32));

        // The stage's tables pointer differs run to run: leave it out of the hashes.
        const StagePropTables* tables = world->stage.tables;
        world->stage.tables = nullptr;
        const std::uint64_t sim = hash_record(*world);
        const std::uint64_t full = hash_record_full(*world);
        world->stage.tables = tables;
        std::printf("%d %016llx %016llx %016llx\n", step, static_cast<unsigned long long>(sim),
                    static_cast<unsigned long long>(full), static_cast<unsigned long long>(kit));
    }
    return 0;
}
