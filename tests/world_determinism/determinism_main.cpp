// Runs a scripted six-fighter fight (computer pilots, shots, stage props and the supply
// craft, an entry walk, an exit zone and a knock-out replay) and prints one line per step: the simulation and
// whole-state hashes and a fold of the fixed-point kit's results. The determinism test builds this with
// several compilers and optimisation levels and compares the outputs.

#include <cstdint>
#include <cstdio>
#include <memory>

#include "battle/world_hash.h"
#include "world/data/battle_data.h"
#include "world/fighter/unit_reset.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/frame_math.h"
#include "world/fixed/rand_draws.h"
#include "world/flow/battle_bookkeeping.h"
#include "world/flow/fighter_state_machine.h"
#include "world/pose/limb_solvers.h"
#include "world/stage/stage_events.h"
#include "world/stage/stage_fixture.h"
#include "world/world.h"

namespace {

BattleTuneCurve curve(std::int32_t base, std::int32_t at_mid, std::int32_t at_max, std::int32_t mid)
{
    return BattleTuneCurve{base, at_mid, at_max, mid, -1};
}

std::shared_ptr<BattleData> make_data()
{
    auto d = std::make_shared<BattleData>();
    d->core.bodies.push_back({2, curve(30 * 65536, 5 * 65536, 9 * 65536, 40)});
    d->core.legs.push_back({});
    d->weapons.body_durability.push_back(curve(5000 * 65536, 700 * 65536, 1500 * 65536, 60));
    d->weapons.leg_durability.push_back(curve(900 * 65536, 100 * 65536, 400 * 65536, 30));
    d->weapons.options.push_back({250, 163840, 98304, 30, 600, 90});
    BattleWeaponRow gun;
    gun.shot_speed = 150000;
    gun.shot_life = 45;
    gun.beam_rate = 3000;
    gun.beam_length = 400000;
    gun.elevation_deg = 12;
    gun.turn_deg = curve(3 * 65536, 65536, 2 * 65536, 50);
    gun.damage = curve(120 * 65536, 30 * 65536, 60 * 65536, 50);
    BattleWeaponRow lob = gun;
    lob.delivery = 1;
    lob.blast_radius_end = curve(4 * 65536, 65536, 3 * 65536, 0);
    d->weapons.arm_weapons = {gun, gun};
    d->weapons.back_weapons.assign(37, lob);
    BattleChipRow chip;
    chip.lock_range_a = curve(500 * 65536, 100 * 65536, 300 * 65536, 50);
    chip.lock_range_b = curve(700 * 65536, 0, 200 * 65536, 0);
    chip.lock_kind_b = 2;
    chip.shield_chance = curve(10 * 65536, 5 * 65536, 20 * 65536, 50);
    d->weapons.chips.push_back(chip);
    return d;
}

FighterBuildRecord build_for(int i)
{
    FighterBuildRecord b{};
    b.body = 0;
    b.body_tune = i * 17 - 40;
    b.leg = 0;
    b.leg_tune = 33 - i * 11;
    b.chip = 0;
    b.chip_tune = i * 9;
    for (int k = 0; k < 4; ++k) {
        b.weapons[k] = k % 2;
        b.weapon_tunes[k] = (i + k) * 13 - 50;
    }
    for (int k = 0; k < 10; ++k) {
        b.options[k] = k < i ? 0 : -1;
    }
    return b;
}

} // namespace

int main()
{
    RandTable table;
    for (std::int32_t i = 0; i < kRandTableSize; ++i) {
        table.values[static_cast<std::size_t>(i)] = (i * 7919 + 13) % 32768;
    }

    auto world = std::make_unique<World>();
    const auto data = make_data();
    data->rand_table = table;
    // An exit zone on fighter 3's start point.
    data->exit_zones.push_back(ExitZone{900000, -65536, 0, 0x40000000u});
    const StagePropTables stage_tables = stage_fixture_tables();

    for (int step = 0; step < 300; ++step) {
        StepInput in{};
        in.cam_forward = static_cast<std::int8_t>((step * 37) % 255 - 127);
        in.cam_side = static_cast<std::int8_t>((step * 53) % 255 - 127);
        in.cam_rise = static_cast<std::int8_t>((step * 11) % 7 - 3);
        in.cam_fast = static_cast<std::uint8_t>(step % 3 == 0);
        in.cam_yaw = step * 0x01234567;
        in.cam_pitch = (step % 5 - 2) * 0x0C000000;
        if (step == 100) {
            world->battle_data = data;
            for (int i = 0; i < World::kFighters; ++i) {
                FighterSlot& f = world->fighters[i];
                f.in_use = 1;
                f.index = i;
                f.seat = i == 0 ? 0 : i == 5 ? 1 : -1;
                f.leg_class = i * 3;
                f.leg_radius = 150000 + i * 7000;
                f.position[0] = i * 300000;
                f.heading = static_cast<std::uint32_t>(i) * 0x2AAAAAAAu;
            }
            world_reset_battle_state(*world, kFrontEndBattle);
            stage_events_init(world->stage, &stage_tables, StageSetup{}, table, world->random);
            BattleSlotState& entering = world->battle_state.slots[0];
            entering.battle_state = 1;
            entering.sub_phase = 0;
            entering.state_timer = 600 * 65536;
            world->battle_state.slots[3].zone_latch = 1;
        }
        if (step == 180) {
            fighter_knocked_out(*world, 5, 2, true);
        }
        world->step(in);

        std::uint64_t kit = kWorldHashSeed;
        if (world->battle_data) {
            // Fighters re-armed each step at a new heading and aim, so reach, boxes and
            // durability see many angles.
            for (int i = 0; i < 3; ++i) {
                FighterSlot& f = world->fighters[i];
                f.heading += 0x02468ACFu * static_cast<std::uint32_t>(step);
                unit_reset(f, *data, build_for(i + step % 4));
                for (int k = 2; k < 4; ++k) {
                    f.combat.slots[k].aim_elevation = static_cast<std::uint32_t>(step) * 0x00C0FFEEu;
                    weapon_slot_reach(f.combat.slots[k]);
                }
            }
        }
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
