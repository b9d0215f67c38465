// Ticks per second of a running fight: the battle tick (World copy and step) plus the
// world-state hash per tick, alone and with the drawing and sound services, beside the
// bare copy, step and hash of the same World; and the combat and fighter cues of a
// crowded step (six fighters, 128 combat events) into an Audio whose commands are taken
// as a recorder would take them.

#include <benchmark/benchmark.h>

#include <memory>

#include "audio/audio.h"
#include "audio/sound_bank.h"
#include "battle/run/battle_run.h"
#include "battle/scene/fight_view.h"
#include "battle/sound/combat_sound_state.h"
#include "battle/sound/fight_sound_cues.h"
#include "battle/sound/fighter_sounds.h"
#include "bench_repeat.h"
#include "packs/pack_library.h"
#include "render/renderer.h"
#include "ui/ui.h"
#include "world/data/battle_data.h"
#include "world/fighter/unit_reset.h"
#include "world/hash/world_hash.h"
#include "world/world.h"

namespace {

BattleTuneCurve curve(std::int32_t base)
{
    return BattleTuneCurve{base, 0, 0, 0, -1};
}

// Two fighters facing each other, seat 0 against a computer pilot.
std::unique_ptr<World> fight_world()
{
    auto data = std::make_shared<BattleData>();
    data->core.bodies.push_back({2, curve(30 * 65536)});
    data->core.legs.push_back({});
    data->weapons.body_durability.push_back(curve(5000 * 65536));
    data->weapons.leg_durability.push_back(curve(900 * 65536));
    BattleWeaponRow gun;
    gun.shot_speed = 150000;
    gun.shot_life = 45;
    gun.damage = curve(120 * 65536);
    data->weapons.arm_weapons = {gun};
    data->weapons.back_weapons = {gun};
    data->weapons.chips.push_back(BattleChipRow{});
    for (std::int32_t i = 0; i < kRandTableSize; ++i)
        data->rand_table.values[std::size_t(i)] = (i * 7919 + 13) % 32768;

    auto world = std::make_unique<World>();
    world->battle_data = data;
    for (int i = 0; i < 2; ++i) {
        FighterSlot& f = world->fighters[i];
        f.in_use = 1;
        f.index = i;
        f.seat = i == 0 ? 0 : -1;
        f.leg_radius = 150000;
        f.position[2] = i * 40 * 65536;
        f.heading = i == 0 ? 0u : 0x80000000u;
        FighterBuildRecord build{};
        for (std::int32_t& option : build.options)
            option = -1;
        unit_reset(f, *data, build);
    }
    return world;
}

// Ticks a fresh fight, with the draw snapshots and the sound work when given.
void run_ticks(benchmark::State& state, FightView* view, Audio* audio)
{
    auto world = fight_world();
    Ui ui;
    Renderer renderer;
    PackLibrary packs;
    BattleRun run;
    run.active = true;
    run.services = {&renderer, &packs, nullptr, &ui, audio, view};
    const StepInput input = step_input_cleared();
    for (auto _ : state) {
        battle_run_tick(run, *world, input);
        benchmark::DoNotOptimize(hash_record(*world));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_BattleRunTickAndHash(benchmark::State& state)
{
    run_ticks(state, nullptr, nullptr);
}
BENCHMARK(BM_BattleRunTickAndHash)->Apply(qt_bench::repeated);

// The same with the draw snapshots, the cameras and the step's sound work.
void BM_BattleRunTickDrawnAndHeard(benchmark::State& state)
{
    auto view = std::make_unique<FightView>();
    Audio audio;
    run_ticks(state, view.get(), &audio);
}
BENCHMARK(BM_BattleRunTickDrawnAndHeard)->Apply(qt_bench::repeated);

void BM_WorldCopyStepAndHash(benchmark::State& state)
{
    auto world = fight_world();
    auto previous = std::make_unique<World>();
    const StepInput input = step_input_cleared();
    for (auto _ : state) {
        *previous = *world;
        world->step(input);
        benchmark::DoNotOptimize(hash_record(*world));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WorldCopyStepAndHash)->Apply(qt_bench::repeated);

// The three fight banks: 64 placed cues of 4 voices each, but the unplaced signal and score.
void install_fight_banks(Audio& audio)
{
    const char* names[3] = {"battle", "battle_old", "battle_player"};
    for (int slot = 1; slot <= 3; ++slot) {
        auto bank = std::make_unique<SoundBank>();
        bank->name = names[slot - 1];
        bank->active = 1;
        for (int c = 0; c < 64; ++c) {
            SoundCue cue;
            cue.is3d = slot == 1 && (c == 12 || c == 19) ? 0 : 1;
            cue.has_wave = 1;
            cue.frames = 64;
            cue.voices.resize(4);
            cue.mix_voices.resize(4);
            cue.done_tags = std::vector<std::atomic<std::int32_t>>(4);
            bank->cues.push_back(std::move(cue));
        }
        audio.banks[std::size_t(slot)] = bank.get();
        audio.owned_banks.push_back(std::move(bank));
    }
}

// A model whose two feet are contact nodes with a key on every frame.
void add_walking_model(BattleData& data, std::int32_t loadout_id)
{
    SkeletonNode root;
    root.children = {1, 2};
    SkeletonNode foot;
    foot.flags = 0x20000;
    foot.track = 0;
    data.skeleton_nodes = {root, foot, foot};
    FighterModel model;
    model.id = loadout_id;
    model.part_roots[0] = 0;
    FixedTrack track;
    track.flags = 0x800;
    for (std::uint16_t k = 0; k < 600; ++k)
        track.extra_keys[0].push_back(k);
    model.clip_maps[0].clips.push_back({track});
    model.clip_maps[0].slot_clips = {0};
    data.fighter_models.push_back(model);
}

void BM_FightSoundCuesSixFighters(benchmark::State& state)
{
    auto data = std::make_shared<BattleData>();
    add_walking_model(*data, 7);
    BattleWeaponRow rows[4];
    rows[0].muzzle_fx = 0;
    rows[1].behavior = 5; // laser
    rows[2].behavior = 6; // melee
    rows[3].delivery = 2; // guided
    rows[3].muzzle_fx = 2;
    auto after = std::make_unique<World>();
    after->battle_data = data;
    after->step_count = 100;
    for (int i = 0; i < World::kFighters; ++i) {
        FighterSlot& f = after->fighters[i];
        f.in_use = 1;
        f.seat = i < 4 ? i : -1;
        f.loadout_id = 7;
        f.leg_class = i;
        f.grounded = 1;
        f.move_state = i % 4;
        f.motion_time = std::uint32_t(20 * 65536 + 32768);
        f.previous_motion_time = std::uint32_t(19 * 65536 + 32768);
        f.applied_velocity[0] = 20000;
        f.combat.alive = 1;
        f.combat.durability = 200;
        f.combat.max_durability = 1000;
        for (int w = 0; w < 4; ++w) {
            f.combat.slots[w].row = &rows[w];
            f.combat.slots[w].active_shot = -1;
        }
    }
    for (int e = 0; e < CombatBlock::kEvents; ++e) {
        CombatEvent& ev = after->combat.events[e];
        static constexpr std::uint8_t kKinds[5] = {0, 1, 3, 11, 12};
        ev.kind = kKinds[e % 5];
        ev.slot = e % World::kFighters;
        ev.value = ev.kind == 0 ? 4 : e % 4;
        ev.position[0] = e * 65536;
    }
    after->combat.event_count = CombatBlock::kEvents;
    auto before = std::make_unique<World>();
    *before = *after;
    Audio audio;
    install_fight_banks(audio);
    CombatSoundState combat;
    FighterSounds fighters;
    for (auto _ : state) {
        combat_sound_events(combat, audio, *before, *after);
        fighter_sound_events(fighters, audio, *before, *after, nullptr);
        audio.ring_read.store(audio.ring_write.load());
        after->step_count += 1;
        before->step_count += 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FightSoundCuesSixFighters)->Apply(qt_bench::repeated);

} // namespace

BENCHMARK_MAIN();
