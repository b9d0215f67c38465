/*
 * Turns one step's combat events and weapon states into cues. The events are read first; they play
 * the one-shot sounds and note in a Fired table which weapons fired and where. The running weapons
 * then use that table to start, move and stop laser beams and to time melee cues, and finally
 * missiles in flight drag their launch sound along. CombatSoundState carries voices, beam counters
 * and impact holds from step to step, with weapon records indexed by slot * 4 + weapon.
 */
#include "audio/audio.h"
#include "audio/audio_cue_calls.h"
#include "battle/sound/combat_sound_state.h"
#include "battle/sound/fight_sound_cues.h"
#include "battle/sound/sound_random.h"
#include "battle/sound/sound_world_fields.h"
#include "world/data/battle_weapon_row.h"
#include "world/world.h"

// Named around the unnamed namespace: the library is built in batches.
namespace combat_cues {
namespace {

constexpr int kBattle = 1;
constexpr int kOld = 2;
constexpr int kPlayerBank = 3;
constexpr int kPlaced = 2;
constexpr int kPlacedKeep = 6;
constexpr std::int32_t kSoundingImpact = 4;
// Steps during which a further impact on the same fighter stays silent; see the kImpact case.
constexpr std::int64_t kImpactHold = 2;
constexpr std::int32_t kBeamFrames = 540;
constexpr std::int32_t kLaser = 5;
constexpr std::int32_t kMelee = 6;
constexpr std::int32_t kMeleeState = 9;
// Motion times are scaled by fixed::kOne. The window includes its start and excludes its end, so
// 14.5 * kOne is inside and 15 * kOne is not.
constexpr std::int32_t kMeleeWindowStart = 14 * fixed::kOne;
constexpr std::int32_t kMeleeWindowEnd = 15 * fixed::kOne;

// A cue choice; bank -1 means no sound, and play() skips it.
struct Cue {
    int bank = -1;
    int cue = -1;
    int flags = 0;
};

// This step's muzzle events by fighter and weapon slot.
struct Fired {
    // The position is only meaningful where the flag is set; the table is built anew for each
    // step.
    bool fired[CombatSoundState::kWeapons] = {};
    float at[CombatSoundState::kWeapons][3] = {};
};

bool is_one_of(std::int32_t v, std::initializer_list<std::int32_t> list)
{
    for (const std::int32_t x : list) {
        if (v == x)
            return true;
    }
    return false;
}

int play(Audio& audio, const Cue& c, const float (&at)[3])
{
    // Returns -1 for the empty cue, the same value that marks a weapon record without a voice.
    if (c.bank < 0)
        return -1;
    return audio_play_cue(audio, c.bank, c.cue, c.flags, at);
}

// Chooses the launch sound from the row's muzzle_fx, refined by geometry or behavior. The player's
// fighter takes its cue from the player bank, others from the bank named in the pick call.
Cue muzzle_cue(const BattleWeaponRow& row, std::int32_t resource_index, bool player)
{
    const auto pick = [player](int player_cue, int computer_bank, int computer_cue, int flags) {
        return player ? Cue{kPlayerBank, player_cue, flags} : Cue{computer_bank, computer_cue, flags};
    };
    switch (row.muzzle_fx) {
    case 0: {
        const std::int32_t g = row.geometry;
        // The geometry lists depend on the resource index. Geometry 11 with index 2 gives player
        // cue 25 or computer cue 33; with index 0 it matches nothing and falls through to 44 or 0.
        if (resource_index == 2 || resource_index == 3) {
            if (is_one_of(g, {1, 11, 21, 31}))
                return pick(25, kBattle, 33, kPlaced);
            if (is_one_of(g, {6, 16, 26, 34}))
                return pick(27, kBattle, 35, kPlaced);
        } else {
            if (g == 8 || g == 29)
                return pick(28, kBattle, 36, kPlaced);
            if (g == 32)
                return pick(29, kBattle, 37, kPlaced);
        }
        return pick(44, kOld, 0, kPlaced);
    }
    case 1:
        return pick(44, kOld, 0, kPlacedKeep);
    case 2:
        // For a computer fighter the second choice is bank 2, cue 2, the cue that guided_missiles
        // later moves with the shot.
        return row.behavior == 3 ? pick(24, kBattle, 32, kPlaced) : pick(48, kOld, 2, kPlaced);
    case 3:
        return pick(24, kBattle, 32, kPlaced);
    case 4:
        return pick(23, kBattle, 31, kPlaced);
    default:
        return Cue{};
    }
}

void muzzle_event(CombatSoundState& state, Audio& audio, const World& after, const CombatEvent& e, int slot,
                  Fired& fired)
{
    const int weapon = e.value;
    // A weapon of 4 would index into the next fighter: slot 1 gives 1 * 4 + 4 = 8, which belongs
    // to slot 2, weapon 0.
    if (weapon < 0 || weapon > 3)
        return;
    const int k = slot * 4 + weapon;
    float at[3];
    sound_place(e.position, at);
    // Noted before the row is looked up; running_weapons does its own null test on the row.
    fired.fired[k] = true;
    for (int i = 0; i < 3; ++i)
        fired.at[k][i] = at[i];
    const FighterSlot& f = after.fighters[slot];
    const BattleWeaponRow* row = f.combat.slots[weapon].row;
    if (row == nullptr)
        return;
    const bool player = sound_player(f);
    // Overwritten on every shot, with -1 when the choice is silent, so guided_missiles cannot go
    // on moving the voice of an earlier shot.
    state.weapons[k].muzzle_voice =
        play(audio, muzzle_cue(*row, sound_resource_index(f, weapon), player), at);
    // The player's weapons with behavior 0 to 3 get a second sound on top, one of two cues chosen
    // by a random draw.
    if (player && row->behavior >= 0 && row->behavior <= 3) {
        const float r = sound_random_draw(state.seed);
        audio_play_cue(audio, kPlayerBank, r < 0.5f ? 45 : 46, kPlacedKeep, at);
    }
}

// Delivery 2 has one hit cue; delivery 0 depends on geometry, then behavior. A laser outside the
// listed geometries is silent here, since beam hits arrive as their own event kind. Other
// deliveries make no sound.
void shot_hit_event(Audio& audio, const World& after, const CombatEvent& e, int slot, const float (&at)[3])
{
    // The blast slot after the four weapon slots has its own row.
    if (e.value < 0 || e.value > kBlastSlot)
        return;
    const BattleWeaponRow* row = after.fighters[slot].combat.slots[e.value].row;
    if (row == nullptr)
        return;
    if (row->delivery == 2) {
        audio_play_cue(audio, kBattle, 15, kPlaced, at);
    } else if (row->delivery == 0) {
        if (is_one_of(row->geometry, {6, 16, 26, 34}))
            audio_play_cue(audio, kBattle, 14, kPlaced, at);
        else if (row->behavior != kLaser)
            audio_play_cue(audio, kBattle, 46, kPlacedKeep, at);
    }
}

void events(CombatSoundState& state, Audio& audio, const World& after, Fired& fired)
{
    // Keeps the loop inside the event array whatever the stored count is.
    const int count = after.combat.event_count < 0                      ? 0
                      : after.combat.event_count > CombatBlock::kEvents ? CombatBlock::kEvents
                                                                        : after.combat.event_count;
    for (int i = 0; i < count; ++i) {
        const CombatEvent& e = after.combat.events[i];
        const int slot = e.slot;
        // The slot indexes fighters, holds and weapon records below, so an event without a valid
        // fighter is dropped here.
        if (slot < 0 || slot >= World::kFighters)
            continue;
        float at[3];
        sound_place(e.position, at);
        switch (e.kind) {
        case CombatEvent::kImpact:
            if (e.value == kSoundingImpact) {
                if (after.step_count > state.impact_hold[slot]) {
                    const bool player = sound_player(after.fighters[slot]);
                    audio_play_cue(audio, player ? kPlayerBank : kBattle, player ? 30 : 38, kPlaced, at);
                }
                // Renewed by silent impacts too, so a steady stream sounds once. After an impact
                // at step 100 the hold is 102: one at 102 is silent and extends it to 104, while
                // with none in between one at 103 is heard.
                state.impact_hold[slot] = after.step_count + kImpactHold;
            }
            break;
        case CombatEvent::kMuzzle:
            muzzle_event(state, audio, after, e, slot, fired);
            break;
        case CombatEvent::kDestroyed:
            audio_play_cue(audio, kBattle, 16, kPlaced, at);
            break;
        case CombatEvent::kShotHit:
            shot_hit_event(audio, after, e, slot, at);
            break;
        case CombatEvent::kBeamHit:
            audio_play_cue(audio, kBattle, 18, kPlaced, at);
            break;
        default:
            break;
        }
    }
}

// Uses the bank and cue stored at the start, so it ends what was really started.
void stop_beam(Audio& audio, CombatSoundState::Weapon& w)
{
    audio_stop_cue(audio, w.beam_bank_slot, w.beam_cue);
    w.beam_playing = 0;
}

// Another laser of the fighter still shoots, so the shared beam cue keeps sounding.
bool other_laser_firing(const FighterSlot& f, int weapon)
{
    for (int j = 0; j < 4; ++j) {
        const BattleWeaponRow* row = f.combat.slots[j].row;
        // A laser counts only if its row exists, it is firing and its sound_weapon_rl value is
        // above 0.
        if (j != weapon && row != nullptr && row->behavior == kLaser && sound_weapon_firing(f, j) &&
            sound_weapon_rl(f, j) > 0)
            return true;
    }
    return false;
}

// Starts the beam on the first muzzle event, moves it on later ones and ends it once firing stops.
// The muzzle position is read only when fired is set, as it is zero otherwise.
void laser(CombatSoundState::Weapon& w, Audio& audio, const FighterSlot& f, int weapon, bool fired,
           const float (&muzzle)[3])
{
    if (fired) {
        if (w.beam_playing != 0) {
            // Counts muzzle events, not all steps. From 540 the counter reaches 0 after 540 more
            // events; the next one makes it -1 and stops the beam, and the one after that starts a
            // new beam.
            w.beam_frames -= 1;
            if (w.beam_frames < 0)
                stop_beam(audio, w);
            else
                audio_set_cue_position(audio, w.beam_bank_slot, w.beam_cue, w.beam_voice, muzzle);
        } else {
            const bool player = sound_player(f);
            w.beam_bank_slot = player ? kPlayerBank : kOld;
            w.beam_cue = player ? 47 : 1;
            w.beam_voice = audio_play_cue(audio, w.beam_bank_slot, w.beam_cue, kPlaced, muzzle);
            w.beam_frames = kBeamFrames;
            w.beam_playing = 1;
        }
        return;
    }
    if (w.beam_playing == 0)
        return;
    const bool alive = f.combat.alive != 0;
    // A firing weapon may have steps without a muzzle event; the beam then stays on where it is.
    if (alive && sound_weapon_firing(f, weapon))
        return;
    // With another laser of this fighter still firing, only this record lets go and the cue itself
    // is not stopped. A dead fighter skips both tests and its beam ends.
    if (alive && other_laser_firing(f, weapon))
        w.beam_playing = 0;
    else
        stop_beam(audio, w);
}

Cue melee_cue(std::int32_t geometry, bool player)
{
    if (is_one_of(geometry, {5, 15, 23}))
        return player ? Cue{kPlayerBank, 31, kPlaced} : Cue{};
    if (geometry == 6)
        return player ? Cue{kPlayerBank, 33, kPlaced} : Cue{kBattle, 40, kPlaced};
    if (is_one_of(geometry, {7, 16, 25}))
        return player ? Cue{kPlayerBank, 35, kPlaced} : Cue{kBattle, 42, kPlaced};
    return player ? Cue{kPlayerBank, 36, kPlaced} : Cue{kBattle, 43, kPlaced};
}

void melee(Audio& audio, const World& before, const World& after, int slot, int weapon,
           const BattleWeaponRow& row)
{
    const FighterSlot& f = after.fighters[slot];
    const std::int32_t s = sound_shot_number(f, weapon);
    const bool player = sound_player(f);
    if (s < 0) {
        // The World before the step shows the moment the shot ended: it had a number then and has
        // none now, so the stop is sent once.
        if (sound_shot_number(before.fighters[slot], weapon) >= 0 && player)
            audio_stop_cue(audio, kPlayerBank, 31);
        return;
    }
    // The upper bound is tested before the shot is read, as s indexes the shots array.
    if (s >= CombatBlock::kShots || !sound_shot_active(after.combat.shots[s]) ||
        sound_state(f) != kMeleeState)
        return;
    const std::int32_t t = static_cast<std::int32_t>(f.motion_time);
    // Plays on each step whose motion time falls in the window, with no memory of having played.
    if (t < kMeleeWindowStart || t >= kMeleeWindowEnd)
        return;
    float at[3];
    sound_place(f.position, at);
    play(audio, melee_cue(row.geometry, player), at);
}

void running_weapons(CombatSoundState& state, Audio& audio, const World& before, const World& after,
                     const Fired& fired)
{
    for (int slot = 0; slot < World::kFighters; ++slot) {
        const FighterSlot& f = after.fighters[slot];
        for (int weapon = 0; weapon < 4; ++weapon) {
            const BattleWeaponRow* row = f.combat.slots[weapon].row;
            if (row == nullptr)
                continue;
            const int k = slot * 4 + weapon;
            if (row->behavior == kLaser)
                laser(state.weapons[k], audio, f, weapon, fired.fired[k], fired.at[k]);
            else if (row->behavior == kMelee)
                melee(audio, before, after, slot, weapon, *row);
        }
    }
}

void guided_missiles(CombatSoundState& state, Audio& audio, const World& after)
{
    for (const ShotRecord& s : after.combat.shots) {
        const std::int32_t key = s.owner;
        // An owner key is slot * 5 + weapon, where weapon 4 is the blast slot and is skipped. Key
        // 13 means slot 2, weapon 3, hence weapon record 11; key 14 is left out.
        if (!sound_shot_active(s) || key < 0 || !sound_shot_flying(s) || key % 5 == 4)
            continue;
        const int slot = key / 5;
        const int weapon = key % 5;
        if (slot >= World::kFighters)
            continue;
        const FighterSlot& f = after.fighters[slot];
        const BattleWeaponRow* row = f.combat.slots[weapon].row;
        const std::int32_t voice = state.weapons[slot * 4 + weapon].muzzle_voice;
        // Only computer fighters' delivery 2 shots with a live voice number are followed. A weapon
        // has one voice, so with several shots in flight the last in the array sets its position.
        if (row == nullptr || row->delivery != 2 || sound_player(f) || voice < 0)
            continue;
        float at[3];
        sound_place(s.position, at);
        audio_set_cue_position(audio, kOld, 2, voice, at);
    }
}

} // namespace
} // namespace combat_cues

void combat_sound_events(CombatSoundState& state, Audio& audio, const World& before, const World& after)
{
    using namespace combat_cues;
    if (after.battle_data == nullptr)
        return;
    Fired fired;
    // This order matters: events fills the table running_weapons reads and stores the voices
    // guided_missiles moves, so a missile launched in this step is followed at once.
    events(state, audio, after, fired);
    running_weapons(state, audio, before, after, fired);
    guided_missiles(state, audio, after);
}

void combat_sounds_stop(CombatSoundState& state, Audio& audio)
{
    using namespace combat_cues;
    // Beams must be stopped before the reset, which wipes the bank and cue needed to name them.
    // Launch and hit sounds are not stopped here.
    for (CombatSoundState::Weapon& w : state.weapons) {
        if (w.beam_playing != 0)
            audio_stop_cue(audio, w.beam_bank_slot, w.beam_cue);
    }
    state = CombatSoundState{};
}
