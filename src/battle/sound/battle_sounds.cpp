/*
 * Loads the fight's three sound banks, then keeps the reverb, the ambience and two craft loops in
 * step with the stage until the fight ends. Setup fills BattleSoundState with cues, countdowns and
 * voices. The per-step call reads them back, answers the stage's queued start and stop requests,
 * moves the craft loops, runs the ambience of the stage's group and finally lowers the countdowns
 * by one. Setup has to come first, since the cues are played from the banks it loads.
 */
#include "battle/sound/battle_sounds.h"

#include "audio/audio.h"
#include "audio/audio_cue_calls.h"
#include "audio/audio_tables.h"
#include "audio/sound_banks.h"
#include "battle/scene/sky_craft.h"
#include "battle/scene/stage_zone.h"
#include "battle/sound/battle_sound_state.h"
#include "battle/sound/sound_random.h"
#include "battle/sound/sound_world_fields.h"
#include "model/vec3f.h"
#include "world/fixed/fixed_point.h"
#include "world/stage/stage_prop_tables.h"
#include "world/stage/stage_state.h"

// Named around the unnamed namespace: the library is built in batches.
namespace stage_sounds {
namespace {

constexpr int kBattleBank = 1;
constexpr const char* kBankNames[3] = {"battle", "battle_old", "battle_player"};

constexpr int kZoneAirCue = 24;
// Two voices of this cue can sound at once, the supply craft's and the sky craft's, so a call
// meant for one of them has to carry its voice number.
constexpr int kCraftLoopCue = 47;
constexpr int kWaterLoopCue = 29;
constexpr int kFireLoopCue = 30;
constexpr int kPlacedLoop = 3;

// Values of reverb_zone. City is 0 so that a freshly reset state agrees with the "city" preset
// that setup installs for stage group 1.
constexpr int kZoneCity = 0;
constexpr int kZoneRoom = 1;
constexpr int kZoneRoom2 = 2;

void point(const StagePropTables::Point& p, float (&out)[3])
{
    for (int i = 0; i < 3; ++i)
        out[i] = p[std::size_t(i)];
}

// Installs the named preset over the "off" block; a preset that is not there leaves the
// reverb as it was.
void install_reverb(Audio& audio, const char* name)
{
    ReverbParams params;
    if (audio_find_reverb_preset(audio, name, params))
        audio_set_reverb(audio, params);
}

// The supply craft's state, 0 while the stage keeps it away.
std::int32_t craft_state(const StageState& block)
{
    return block.no_craft != 0 ? 0 : block.craft.state;
}

// The stage's group 0..3; -1 while stopped.
int stage_group(std::int32_t stage)
{
    // The negative test is needed because integer division rounds toward zero: -1 / 2 is 0 and
    // would pass a stopped state off as group 0. Stages 4 and 5 both give 2.
    return stage < 0 ? -1 : stage / 2;
}

// Besides the stage, everything returns to its default: voices to -1, countdowns and flags to 0,
// the seed to 1.
void reset(BattleSoundState& state, std::int32_t stage)
{
    state = BattleSoundState{};
    state.stage = stage;
}

// Left squared because the caller only compares two distances, and their order is the same without
// the root.
float distance_squared(const float (&a)[3], const float (&b)[3])
{
    const float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
}

void queued_requests(BattleSoundState& state, Audio& audio, const StageState& block)
{
    // Clamped to 0..kEvents, so a negative or oversized count cannot take the loop outside the
    // array.
    const int count = block.event_count < 0                     ? 0
                      : block.event_count > StageState::kEvents ? StageState::kEvents
                                                                : block.event_count;
    for (int i = 0; i < count; ++i) {
        const StageEvent& e = block.events[i];
        if (e.kind == kEventSoundStart) {
            float at[3];
            sound_place(e.position, at);
            audio_play_cue(audio, e.a, e.b, e.c, (e.c & kCuePlaced) != 0 ? at : nullptr);
        } else if (e.kind == kEventSoundStop) {
            // The craft loops share their cue: a stop asked for is the supply craft's.
            if (e.a == kBattleBank && e.b == kCraftLoopCue) {
                // Stopping by voice leaves the sky craft's loop sounding. The -1 tells craft_loops
                // that the supply craft's loop is off and may be started again.
                audio_stop_voice(audio, kBattleBank, kCraftLoopCue, state.craft_loop_voice);
                state.craft_loop_voice = -1;
            } else {
                audio_stop_cue(audio, e.a, e.b);
            }
        }
    }
}

void craft_loops(BattleSoundState& state, Audio& audio, const StageState& block, const SkyCraft& sky)
{
    const std::int32_t s = craft_state(block);
    // In states 0, 6 and 7 the supply craft's loop is neither started nor moved. In the others it
    // is started when no voice is held and no_scatter is 0, then moved to the craft.
    if (s != 0 && s != 6 && s != 7) {
        float at[3];
        sound_place(block.craft.position, at);
        if (state.craft_loop_voice < 0 && block.no_scatter == 0)
            state.craft_loop_voice = audio_play_cue(audio, kBattleBank, kCraftLoopCue, kPlacedLoop, at);
        audio_set_cue_position(audio, kBattleBank, kCraftLoopCue, state.craft_loop_voice, at);
    }
    state.last_craft_state = s;
    if (block.no_scatter == 0)
        audio_set_cue_position(audio, kBattleBank, kCraftLoopCue, state.sky_loop_voice, sky.position);
}

// Picks reverb and loops from the listener's zone. Zone 1 is the silent one, with both loops off;
// zones 2 and 4 share one setting, and every other zone value takes the last branch.
void zone_ambience(BattleSoundState& state, Audio& audio, const StagePropTables& tables,
                   const float (&listener)[3])
{
    const std::int32_t zone =
        stage_zone_of_position(state.stage, Vec3f{listener[0], listener[1], listener[2]});
    // Entry 1 holds the bank and cue that setup stored for this stage group; its countdown plays
    // no part here.
    BattleSoundState::Ambience& loop = state.ambience[1];
    if (zone == 1) {
        // reverb_zone remembers the last choice, so a preset is looked up and installed only when
        // the zone's reverb changes, not at each step.
        if (state.reverb_zone != kZoneCity) {
            state.reverb_zone = kZoneCity;
            install_reverb(audio, "city");
        }
        if (state.air_loop_playing != 0)
            audio_stop_cue(audio, kBattleBank, kZoneAirCue);
        if (state.zone_loop_playing != 0)
            audio_stop_cue(audio, loop.bank_slot, loop.cue);
        state.air_loop_playing = 0;
        state.zone_loop_playing = 0;
        return;
    }
    float loop_point[3];
    float air[3] = {listener[0], listener[1], listener[2]};
    if (zone == 2 || zone == 4) {
        if (state.reverb_zone != kZoneRoom2) {
            state.reverb_zone = kZoneRoom2;
            install_reverb(audio, "room-2");
        }
        float a[3];
        float b[3];
        point(tables.ambience_points[2], a);
        point(tables.ambience_points[3], b);
        // The loop sits at the nearer of points 2 and 3. With squared distances of 900 and 400
        // point 3 is taken; on a tie the strict comparison keeps point 2.
        point(distance_squared(b, listener) < distance_squared(a, listener) ? tables.ambience_points[3]
                                                                            : tables.ambience_points[2],
              loop_point);
        // The air loop follows the listener, raised on the second axis: by 100 here and by 40 in
        // the other branch.
        air[1] += 100.0f;
    } else {
        if (state.reverb_zone != kZoneRoom) {
            state.reverb_zone = kZoneRoom;
            install_reverb(audio, "room");
        }
        point(tables.ambience_points[1], loop_point);
        air[1] += 40.0f;
    }
    // The flags separate starting from moving. Without them each step inside the zone would start
    // another looping voice.
    if (state.air_loop_playing != 0) {
        audio_set_cue_position(audio, kBattleBank, kZoneAirCue, -1, air);
    } else {
        audio_play_cue(audio, kBattleBank, kZoneAirCue, kPlacedLoop, air);
        state.air_loop_playing = 1;
    }
    if (state.zone_loop_playing != 0) {
        audio_set_cue_position(audio, loop.bank_slot, loop.cue, state.zone_loop_voice, loop_point);
    } else {
        state.zone_loop_voice = audio_play_cue(audio, loop.bank_slot, loop.cue, kPlacedLoop, loop_point);
        state.zone_loop_playing = 1;
    }
}

// Entries 0 and 1 serve as plain timers here, their cues being fixed in the code. Both start at 0
// after setup, and the test comes before the caller's decrement, so the first cues play on the
// second step.
void water_ambience(BattleSoundState& state, Audio& audio, const StageState& block)
{
    if (block.no_scatter != 0)
        return;
    if (state.ambience[0].countdown < 0) {
        audio_play_cue(audio, kBattleBank, 26, 0, nullptr);
        // A draw of 0.5 gives 0.5 * 180 + 600 = 690 steps before the countdown reaches 0.
        state.ambience[0].countdown = int(sound_random_draw(state.seed) * 180.0f + 600.0f);
    }
    if (state.ambience[1].countdown < 0) {
        const float r = sound_random_draw(state.seed);
        // One draw chooses the cue and a second sets the wait, so the two are drawn independently
        // from the same seed.
        audio_play_cue(audio, kBattleBank, 2.0f * r > 1.0f ? 27 : 28, 0, nullptr);
        state.ambience[1].countdown = int(sound_random_draw(state.seed) * 180.0f + 480.0f);
    }
}

void street_ambience(BattleSoundState& state, Audio& audio, const float (&listener)[3])
{
    // All three cues are kept at the listener's first and third coordinates, with the second fixed
    // at 60.
    const float at[3] = {listener[0], 60.0f, listener[2]};
    for (int i = 0; i < 3; ++i) {
        BattleSoundState::Ambience& a = state.ambience[i];
        audio_set_cue_position(audio, a.bank_slot, a.cue, -1, at);
        if (a.countdown < 0) {
            audio_play_cue(audio, a.bank_slot, a.cue, kCuePlaced, at);
            // The 60 * i term spreads the three cues: a draw of 0.5 gives 195, 255 and 315 steps.
            a.countdown = int(sound_random_draw(state.seed) * 30.0f + 180.0f + 60.0f * float(i));
        }
    }
}

} // namespace
} // namespace stage_sounds

void battle_sound_setup(BattleSoundState& state, Audio& audio, const StagePropTables& tables,
                        std::int32_t stage, const SkyCraft& sky_craft, const StageState& stage_block)
{
    using namespace stage_sounds;
    reset(state, stage);
    // Slots are numbered from 1, so "battle" lands in slot 1, which is kBattleBank.
    for (int i = 0; i < 3; ++i)
        audio_load_bank_slot(audio, i + 1, kBankNames[i], 1.0f);
    switch (stage_group(stage)) {
    case 0:
        install_reverb(audio, "city");
        for (int i = 0; i < 3; ++i) {
            static constexpr int kCues[3] = {20, 21, 23};
            BattleSoundState::Ambience& a = state.ambience[i];
            a.bank_slot = kBattleBank;
            a.cue = kCues[i];
            // Same formula as in street_ambience, so the first cues come after a wait instead of
            // all together on the first step.
            a.countdown = int(sound_random_draw(state.seed) * 30.0f + 180.0f + 60.0f * float(i));
        }
        break;
    case 1:
        install_reverb(audio, "city");
        state.ambience[1].bank_slot = kBattleBank;
        state.ambience[1].cue = 25;
        break;
    case 2: {
        install_reverb(audio, "aqualine");
        float at[3];
        point(tables.ambience_points[0], at);
        audio_play_cue(audio, kBattleBank, kWaterLoopCue, kPlacedLoop, at);
        break;
    }
    case 3:
        install_reverb(audio, "city");
        break;
    default:
        break;
    }
    // The sky craft's loop starts on every stage, while the supply craft's also needs no_scatter
    // to be 0. Each voice is kept apart because later moves must name the right one.
    state.sky_loop_voice = audio_play_cue(audio, kBattleBank, kCraftLoopCue, kPlacedLoop, sky_craft.position);
    if (stage_block.no_scatter == 0) {
        float at[3];
        sound_place(stage_block.craft.position, at);
        state.craft_loop_voice = audio_play_cue(audio, kBattleBank, kCraftLoopCue, kPlacedLoop, at);
    }
    state.last_craft_state = craft_state(stage_block);
}

void battle_sound_events_play(BattleSoundState& state, Audio& audio, const StagePropTables& tables,
                              const StageState& stage_block, const SkyCraft& sky_craft,
                              const float listener[3])
{
    using namespace stage_sounds;
    // The helpers take a reference to an array of three, which a pointer parameter cannot bind to,
    // hence the copy.
    const float at[3] = {listener[0], listener[1], listener[2]};
    // Requests go first, so craft_loops already sees a voice that a stop request has just cleared.
    queued_requests(state, audio, stage_block);
    craft_loops(state, audio, stage_block, sky_craft);
    switch (stage_group(state.stage)) {
    case 0:
        street_ambience(state, audio, at);
        break;
    case 1:
        zone_ambience(state, audio, tables, at);
        break;
    case 2:
        water_ambience(state, audio, stage_block);
        break;
    default:
        break;
    }
    // Counted down after the ambience has run, so a value set in this step already loses one here.
    for (BattleSoundState::Ambience& a : state.ambience)
        a.countdown -= 1;
}

void battle_sounds_stop(BattleSoundState& state, Audio& audio)
{
    using namespace stage_sounds;
    audio_set_reverb(audio, ReverbParams{});
    // Reads the stage from the state, so the reset at the end of the function must not move above
    // this switch.
    switch (stage_group(state.stage)) {
    case 0:
        for (const BattleSoundState::Ambience& a : state.ambience)
            audio_stop_cue(audio, a.bank_slot, a.cue);
        break;
    case 1:
        audio_stop_cue(audio, kBattleBank, 25);
        audio_stop_cue(audio, kBattleBank, kZoneAirCue);
        break;
    case 2:
        // 28 is the other half of 27's random choice: both are stopped.
        for (const int cue : {26, 27, 28, kWaterLoopCue})
            audio_stop_cue(audio, kBattleBank, cue);
        break;
    default:
        break;
    }
    // Stops by cue rather than by voice, because here both craft loops have to end.
    audio_stop_cue(audio, kBattleBank, kCraftLoopCue);
    audio_stop_cue(audio, kBattleBank, kFireLoopCue);
    reset(state, -1);
}
