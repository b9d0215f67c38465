/*
 * Builds and plays a scripted fight that is the same on every run, since its weapons, builds,
 * inputs and random table are all computed from the step or fighter number. The constructor
 * prepares the data but leaves the World empty. run_step puts the fight into it when s equals
 * kSetUpStep, so steps have to be run in order from 0. Within a step the set-up, the shot and the
 * knock-out come before World::step, and the re-arming of fighters 0 to 2 comes after it.
 */
#include "world/support/six_fighter_fight.h"

#include <cstdint>

#include "world/fighter/unit_reset.h"
#include "world/flow/battle_bookkeeping.h"
#include "world/flow/fighter_state_machine.h"
#include "world/stage/stage_events.h"
#include "world/support/stage_fixture.h"
#include "world/weapons/shots.h"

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
    // The lobbed weapon is the gun with another delivery and a blast radius, so all its other
    // values match.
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

// Called with i from 0 to 5. The tunes fall on both sides of zero (body_tune runs from -40 to 45),
// and the first i options are fitted, so build 3 has three of them and build 0 none.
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
        // Indices 0 and 1 exist in both the two-row arm list and the 37-row back list.
        b.weapons[k] = k % 2;
        b.weapon_tunes[k] = (i + k) * 13 - 50;
    }
    for (int k = 0; k < 10; ++k) {
        b.options[k] = k < i ? 0 : -1;
    }
    return b;
}

StepInput input_for(int s)
{
    StepInput in{};
    // The remainder is 0 to 254, so the result stays within -127 to 127 and fits the 8-bit field.
    // Step 100 gives 3700 % 255 = 130, so 3.
    in.cam_forward = static_cast<std::int8_t>((s * 37) % 255 - 127);
    in.cam_side = static_cast<std::int8_t>((s * 53) % 255 - 127);
    in.cam_rise = static_cast<std::int8_t>((s * 11) % 7 - 3);
    in.cam_fast = static_cast<std::uint8_t>(s % 3 == 0);
    // Wraps, as the angle does.
    in.cam_yaw = static_cast<std::int32_t>(static_cast<std::uint32_t>(s) * 0x01234567u);
    in.cam_pitch = (s % 5 - 2) * 0x0C000000;
    return in;
}

} // namespace

SixFighterFight::SixFighterFight()
    : world_(std::make_unique<World>()), data_(make_data()), stage_tables_(stage_fixture_tables())
{
    for (std::int32_t i = 0; i < kRandTableSize; ++i) {
        // 7919 is odd, so no value comes up twice within 32768 consecutive indices. The first
        // values are 13, 7932 and 15851.
        table_.values[static_cast<std::size_t>(i)] = (i * 7919 + 13) % 32768;
    }
    // Copied only now that the table is filled.
    data_->rand_table = table_;
    // An exit zone on fighter 3's start point.
    data_->exit_zones.push_back(ExitZone{900000, -65536, 0, 0x40000000u});
}

SixFighterFight::SixFighterFight(const SixFighterFight& other)
    : table_(other.table_), world_(std::make_unique<World>(*other.world_)), data_(other.data_),
      stage_tables_(other.stage_tables_)
{
    // The copied World still points at the other fight's tables and would dangle once that fight
    // is gone. Before the set-up step the pointer doesn't refer to them, and it is left alone. The
    // battle data stays shared, as neither fight changes it.
    if (world_->stage.tables == &other.stage_tables_) {
        world_->stage.tables = &stage_tables_;
    }
}

namespace {

// Every third fight step one fighter in turn fires its arm gun from above its position
// at the next fighter or, on odd steps, at one of the props.
void fire(World& w, int s)
{
    // Also keeps the remainder below from dividing by zero.
    if (w.stage.prop_count <= 0) {
        return;
    }
    // Step 102 gives 34 % 6 = 4, so fighter 4 fires at fighter 5. Step 105 is odd, so fighter 5
    // fires at a prop.
    const int i = (s / 3) % World::kFighters;
    const FighterSlot& f = w.fighters[i];
    const std::int32_t* target = s % 2 == 0 ? w.fighters[(i + 1) % World::kFighters].position
                                            : w.stage.props[(s / 2) % w.stage.prop_count].position;
    MuzzleFrame m;
    m.point = {f.position[0], f.position[1] + 2 * 65536, f.position[2]};
    // The differences are taken in 64 bits, since two 32-bit positions can lie further apart than
    // 32 bits hold.
    m.forward = fixed::normalise(std::int64_t{target[0]} - m.point.x, std::int64_t{target[1]} - m.point.y,
                                 std::int64_t{target[2]} - m.point.z);
    m.up = {0, 65536, 0};
    m.right = {65536, 0, 0};
    const std::int32_t shot = shot_alloc(w);
    // No shot is started when shot_alloc gives a negative index or when the direction came out as
    // zero, which would leave the shot nowhere to go.
    if (shot >= 0 && !(m.forward == fixed::Vec3{})) {
        shot_init(w, f, f.combat.slots[0], i * 5, w.combat.shots[shot], m);
    }
}

} // namespace

void SixFighterFight::run_step(int s)
{
    World& w = *world_;
    if (s == kSetUpStep) {
        w.battle_data = data_;
        for (int i = 0; i < World::kFighters; ++i) {
            FighterSlot& f = w.fighters[i];
            f.in_use = 1;
            f.index = i;
            // Fighters 0 and 5 sit on seats 0 and 1; the -1 marks a computer pilot.
            f.seat = i == 0 ? 0 : i == 5 ? 1 : -1;
            f.leg_class = i * 3;
            f.leg_radius = 150000 + i * 7000;
            f.position[0] = i * 300000;
            // 0x2AAAAAAA is a sixth of the 32-bit circle, so the fighters face 60 degrees apart.
            f.heading = static_cast<std::uint32_t>(i) * 0x2AAAAAAAu;
        }
        world_reset_battle_state(w, kFrontEndBattle);
        stage_events_init(w.stage, &stage_tables_, StageSetup{}, table_, w.random);
        // Written after world_reset_battle_state, so that the entry walk and the zone latch are in
        // place when World::step runs below.
        BattleSlotState& entering = w.battle_state.slots[0];
        entering.battle_state = 1;
        entering.sub_phase = 0;
        entering.state_timer = 600 * 65536;
        w.battle_state.slots[3].zone_latch = 1;
        // Every fighter armed and on a team of its own, so the pilots have targets.
        for (int i = 0; i < World::kFighters; ++i) {
            unit_reset(w.fighters[i], *data_, build_for(i));
            w.rumble[0].roster[i].pilot_team = static_cast<std::int16_t>(i);
        }
    }
    if (s > kSetUpStep && s % 3 == 0) {
        fire(w, s);
    }
    if (s == kKnockOutStep) {
        fighter_knocked_out(w, 5, 2, true);
    }
    w.step(input_for(s));
    // False for steps 0 to 99, where there is no fight to re-arm.
    if (w.battle_data) {
        for (int i = 0; i < 3; ++i) {
            FighterSlot& f = w.fighters[i];
            f.heading += 0x02468ACFu * static_cast<std::uint32_t>(s);
            // The build number i + s % 4 stays within 0 to 5, and each fighter goes through four
            // builds in turn.
            unit_reset(f, *data_, build_for(i + s % 4));
            for (int k = 2; k < 4; ++k) {
                // Set after unit_reset and just before weapon_slot_reach, so the reach is worked
                // out for this step's elevation. The unsigned product wraps like the angle.
                f.combat.slots[k].aim_elevation = static_cast<std::uint32_t>(s) * 0x00C0FFEEu;
                weapon_slot_reach(f.combat.slots[k]);
            }
        }
    }
}
