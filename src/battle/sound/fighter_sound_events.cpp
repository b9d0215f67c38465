/*
 * Plays each fighter's own sounds by comparing its slot in the World before and after a step. Each
 * fighter has a record with two loops, an alarm and several countdowns, which is cleared when the
 * fighter is gone and renewed when it comes back. Footsteps, motion, landing and stomp cues apply
 * to all fighters; boost, dash and warnings only to the player's. Loops that no longer suit the
 * fighter's state are stopped last, after the footstep code has had its turn.
 */
#include "audio/audio.h"
#include "audio/audio_cue_calls.h"
#include "battle/sound/fight_sound_cues.h"
#include "battle/sound/fighter_sounds.h"
#include "battle/sound/footstep_contact_mask.h"
#include "battle/sound/sound_random.h"
#include "battle/sound/sound_world_fields.h"
#include "world/world.h"

// Named around the unnamed namespace: the library is built in batches.
namespace fighter_cues {
namespace {

constexpr int kBattle = 1;
constexpr int kPlayerBank = 3;
constexpr int kPlaced = 2;
constexpr int kPlacedLoop = 3;
constexpr int kAlarmCue = 39;
constexpr int kLegClasses = 8;
// Indexed by leg class: class 0 has style 1, classes 1 and 2 style 2, classes 3 to 6 style 3 and
// class 7 style 4.
constexpr int kLegStyles[kLegClasses] = {1, 2, 2, 3, 3, 3, 3, 4};
constexpr std::int32_t kPitchRest = -500;
constexpr std::int32_t kPitchLooping = 2047;
constexpr std::int32_t kSlowSpeed = 6553;
constexpr std::int32_t kFastSpeed = 6554;
constexpr std::int64_t kTurnLimit = 51471; // a quarter turn of pi, 16.16 radians

// What the cue functions share for one fighter and one step. It holds references, so changes to r
// go straight into the stored record, and it must not outlive the step.
struct Step {
    Audio& audio;
    FighterSounds& sounds;
    FighterSoundRecord& r;
    const FighterSlot& p; // after the step
    const FighterSlot& q; // before it
    int bank;             // the fighter's own bank: the player's or the shared one
    bool player;
    float at[3];
};

// The movement style of a leg class; 0 for a class outside the table (a restored record
// may hold anything), which makes no footsteps.
int leg_style(std::int32_t leg_class)
{
    return leg_class >= 0 && leg_class < kLegClasses ? kLegStyles[leg_class] : 0;
}

int play_at(Step& s, int bank, int cue)
{
    return audio_play_cue(s.audio, bank, cue, kPlaced, s.at);
}

void clear(FighterSoundRecord::Loop& loop)
{
    loop = FighterSoundRecord::Loop{};
}

void stop_loop_voice(Audio& audio, FighterSoundRecord::Loop& loop)
{
    // Cue 0 is a real cue, used by style_3, so a loop counts as running from 0 upward and only a
    // negative cue means off.
    if (loop.cue >= 0)
        audio_stop_voice(audio, loop.bank_slot, loop.cue, loop.voice);
    clear(loop);
}

// Unlike stop_loop_voice this names no voice, so the stop is addressed to the cue as a whole.
void stop_loop_cue(Audio& audio, FighterSoundRecord::Loop& loop)
{
    if (loop.cue >= 0)
        audio_stop_cue(audio, loop.bank_slot, loop.cue);
    clear(loop);
}

// Does nothing when the alarm is off, so it can be called on each step. The alarm countdown is
// left as it is.
void stop_alarm(Audio& audio, FighterSoundRecord& r)
{
    if (r.alarm_playing != 0)
        audio_stop_cue(audio, kPlayerBank, kAlarmCue);
    r.alarm_playing = 0;
}

void stop_all(Audio& audio, FighterSoundRecord& r)
{
    stop_loop_voice(audio, r.loop_a);
    stop_loop_voice(audio, r.loop_b);
    stop_alarm(audio, r);
}

void keep(FighterSoundRecord::Loop& loop, int bank, int cue, int voice)
{
    loop.bank_slot = bank;
    loop.cue = cue;
    loop.voice = voice;
}

void move(Step& s, const FighterSoundRecord::Loop& loop)
{
    audio_set_cue_position(s.audio, loop.bank_slot, loop.cue, loop.voice, s.at);
}

void repitch(Step& s, const FighterSoundRecord::Loop& loop)
{
    audio_set_voice_pitch(s.audio, loop.bank_slot, loop.cue, loop.voice, std::int16_t(s.r.loop_pitch));
}

// A loop that starts with a one-shot: off, then the first cue, then the looping cue, then
// moved along.
void loop_through(Step& s, FighterSoundRecord::Loop& loop, int first, int looping, bool mark)
{
    if (loop.cue < 0) {
        keep(loop, s.bank, first, play_at(s, s.bank, first));
    } else if (loop.cue == first) {
        keep(loop, s.bank, looping, audio_play_cue(s.audio, s.bank, looping, kPlacedLoop, s.at));
        if (mark)
            s.r.pitch_mark = kPitchLooping;
    } else {
        move(s, loop);
        if (mark)
            repitch(s, loop);
    }
}

void style_3(Step& s)
{
    const std::int32_t state = sound_state(s.p);
    if (state == 0 || state == 1) {
        // Leg class 3 has single steps here, while the other classes of this style keep a loop.
        if (s.p.leg_class == 3) {
            play_at(s, s.bank, 2);
            s.r.pitch_mark = kPitchRest;
            return;
        }
        if (s.r.loop_a.cue < 0) {
            keep(s.r.loop_a, s.bank, 1, audio_play_cue(s.audio, s.bank, 1, kPlacedLoop, s.at));
            s.r.pitch_mark = kPitchRest;
        } else {
            move(s, s.r.loop_a);
        }
        repitch(s, s.r.loop_a);
    } else if (state == 2 || state == 3) {
        loop_through(s, s.r.loop_b, 0, 1, true);
    } else if (s.r.loop_b.cue >= 0) {
        if (s.r.loop_pitch == s.r.pitch_mark)
            stop_loop_cue(s.audio, s.r.loop_b);
        else
            repitch(s, s.r.loop_b);
    }
}

void footsteps(Step& s, const World& after)
{
    // A mask of 0 means there was no contact to sound in this step, so nothing is started, moved
    // or repitched.
    if (footstep_contact_mask(after, s.q, s.p) == 0)
        return;
    const std::int32_t state = sound_state(s.p);
    switch (leg_style(s.p.leg_class)) {
    case 1:
        if (state <= 3) {
            // The drawn value is not used; the call still advances the seed that all fighters
            // share.
            sound_random_draw(s.sounds.seed);
            play_at(s, s.bank, 2);
        }
        break;
    case 2:
        if (state <= 3)
            play_at(s, s.bank, 3);
        break;
    case 3:
        style_3(s);
        break;
    case 4:
        if (state == 0 || state == 1)
            loop_through(s, s.r.loop_a, 4, 5, false);
        else if (state == 2 || state == 3)
            loop_through(s, s.r.loop_b, 4, 5, false);
        break;
    default:
        break;
    }
}

void motion_cue(Step& s)
{
    const std::int32_t m = s.p.motion;
    int bank = -1;
    int cue = -1;
    if (m == 13 || m == 14) {
        bank = s.player ? kPlayerBank : kBattle;
        cue = 7;
    } else if (m == 15 || m == 16) {
        if (!s.player) {
            // No sound for computer fighters here, so the voice of an earlier motion is dropped as
            // well.
            s.r.motion_voice = -1;
            return;
        }
        bank = kPlayerBank;
        cue = 19;
    } else {
        return;
    }
    // Plays anew when motion or state changes, so going from 13 to 14 repeats cue 7; while both
    // stay the same the running voice is just moved.
    if (m != s.q.motion || sound_state(s.p) != sound_state(s.q))
        s.r.motion_voice = play_at(s, bank, cue);
    else
        audio_set_cue_position(s.audio, bank, cue, s.r.motion_voice, s.at);
}

void landing(Step& s, const World& before)
{
    const std::uint32_t ev = sound_event_flags(s.p);
    if (s.p.landed != 0) {
        // Bits 10 and 12 win over bit 11. Only without all three does the leg style decide, giving
        // cues 8, 9 and 10 for styles 1, 2 and 3; style 4 and unknown classes land silently.
        if ((ev & (1u << 10 | 1u << 12)) != 0) {
            play_at(s, kPlayerBank, 17);
        } else if ((ev & 1u << 11) != 0) {
            play_at(s, kPlayerBank, 18);
        } else {
            const int style = leg_style(s.p.leg_class);
            if (style >= 1 && style <= 3)
                play_at(s, s.bank, 7 + style);
        }
    }
    // While bit 13 stays set, the step count limits this to every second step.
    if (before.step_count % 2 == 0 && (ev & 1u << 13) != 0) {
        play_at(s, kBattle, 17);
        play_at(s, kBattle, 17);
    }
}

void stomp(Step& s)
{
    if (sound_state(s.p) != 4)
        return;
    // Two separate triggers: entering state 4 from 2 or 3, and reaching sub-state 2 from sub-state
    // 1 or from outside state 4. A step from state 2 straight to sub-state 2 meets both.
    const std::int32_t qs = sound_state(s.q);
    if (qs == 2 || qs == 3)
        play_at(s, s.bank, 6);
    if (sound_sub_state(s.p) == 2 && (qs != 4 || sound_sub_state(s.q) == 1))
        play_at(s, s.bank, 6);
}

// Both sounds mark a beginning: the condition must hold after the step and not before it, so
// holding a boost or dash does not repeat them.
void player_moves(Step& s)
{
    if (sound_boost(s.p) && !sound_boost(s.q))
        play_at(s, kPlayerBank, 20);
    const bool dash = sound_state(s.p) == 5 && s.p.motion == 11;
    const bool dashed = sound_state(s.q) == 5 && s.q.motion == 11;
    if (dash && !dashed)
        play_at(s, kPlayerBank, 22);
}

void player_warnings(Step& s, const World& after, int slot, const HudLockStates* locks)
{
    FighterSoundRecord& r = s.r;
    const FighterCombat& c = s.p.combat;
    // Footsteps has already run in this step and may have started a loop, so a destroyed fighter's
    // loops are stopped here, along with the alarm.
    if (c.durability <= 0) {
        stop_loop_cue(s.audio, r.loop_a);
        stop_loop_cue(s.audio, r.loop_b);
        stop_alarm(s.audio, r);
        return;
    }
    // Tested before the decrement, so after a reset to 302 the cue returns 304 steps later.
    const bool signal_due = r.signal_countdown < 0;
    r.signal_countdown -= 1;
    if (signal_due) {
        audio_play_cue(s.audio, kBattle, 12, 0, nullptr);
        r.signal_countdown = 302;
    }
    if (locks != nullptr && ((*locks)[slot][0] == kHudLockWarning || (*locks)[slot][1] == kHudLockWarning)) {
        // Falls only while a lock warning is shown, so the wait pauses between warnings. Here the
        // decrement precedes the test: from 301 the cue repeats on the 302nd warned step.
        r.warning_countdown -= 1;
        if (r.warning_countdown < 0) {
            play_at(s, kPlayerBank, 37);
            r.warning_countdown = 301;
        }
    }
    const std::int64_t speed = sound_speed(s.p);
    const std::int64_t a = speed < 0 ? -speed : speed;
    const std::int64_t turn = sound_torso_turn(s.p);
    const std::int64_t t = turn < 0 ? -turn : turn;
    // Start needs a speed above 6554 and stop one of 6553 or less, so at exactly 6554 a small turn
    // leaves the flag as it is. A torso turn beyond the limit ends movement at any speed.
    if (r.moving != 0 && (a <= kSlowSpeed || t > kTurnLimit)) {
        play_at(s, kPlayerBank, 15);
        r.moving = 0;
    } else if (r.moving == 0 && a > kFastSpeed && t <= kTurnLimit) {
        play_at(s, kPlayerBank, 14);
        r.moving = 1;
    }
    if (after.battle_phase == 0 && c.score != s.q.combat.score)
        audio_play_cue(s.audio, kBattle, 19, kCueKeep, nullptr);
    // With a maximum of 1000 the alarm runs below 250: 249 sounds it, 250 stops it. While low it
    // restarts every 66 steps and follows the fighter in between.
    if (c.durability < c.max_durability / 4) {
        r.alarm_countdown -= 1;
        if (r.alarm_countdown < 0) {
            r.alarm_voice = play_at(s, kPlayerBank, kAlarmCue);
            r.alarm_playing = 1;
            r.alarm_countdown = 65;
        } else if (r.alarm_playing != 0) {
            audio_set_cue_position(s.audio, kPlayerBank, kAlarmCue, r.alarm_voice, s.at);
        }
    } else {
        stop_alarm(s.audio, r);
    }
}

// Loop A belongs to states up to 1 and loop B to states 2 and 3. Stopping by voice spares other
// fighters playing the same cue from the shared bank.
void loop_hygiene(Audio& audio, FighterSoundRecord& r, const FighterSlot& p)
{
    const std::int32_t state = sound_state(p);
    if (state > 1 && r.loop_a.cue >= 0)
        stop_loop_voice(audio, r.loop_a);
    if (state != 2 && state != 3 && r.loop_b.cue >= 0)
        stop_loop_voice(audio, r.loop_b);
}

void fighter_step(FighterSounds& sounds, Audio& audio, const World& before, const World& after, int slot,
                  const HudLockStates* locks)
{
    const FighterSlot& p = after.fighters[slot];
    const FighterSlot& q = before.fighters[slot];
    FighterSoundRecord& r = sounds.records[slot];
    if (!sound_present(p) || sound_hidden(after, slot)) {
        // The active flag limits the cleanup to once per disappearance.
        if (r.active != 0) {
            stop_all(audio, r);
            r = FighterSoundRecord{};
        }
        return;
    }
    // The record is renewed for a new arrival or when the life counter has dropped. Its voices are
    // stopped first, because overwriting it loses the numbers needed to stop them.
    if (r.active == 0 || !sound_present(q) || sound_life_counter(p) < sound_life_counter(q)) {
        stop_all(audio, r);
        r = fighter_sound_record_fresh();
    }
    const bool player = sound_player(p);
    Step s{audio, sounds, r, p, q, player ? kPlayerBank : kBattle, player, {}};
    sound_place(p.position, s.at);
    footsteps(s, after);
    motion_cue(s);
    landing(s, before);
    stomp(s);
    if (player) {
        player_moves(s);
        if (after.stage.no_scatter == 0)
            player_warnings(s, after, slot, locks);
    }
    loop_hygiene(audio, r, p);
}

} // namespace
} // namespace fighter_cues

void fighter_sound_events(FighterSounds& sounds, Audio& audio, const World& before, const World& after,
                          const HudLockStates* lock_states)
{
    using namespace fighter_cues;
    // Without battle data nothing is updated; loops already running are left alone.
    if (after.battle_data == nullptr)
        return;
    for (int slot = 0; slot < World::kFighters; ++slot)
        fighter_step(sounds, audio, before, after, slot, lock_states);
}

void fighter_sounds_stop(FighterSounds& sounds, Audio& audio)
{
    using namespace fighter_cues;
    // Stops come before the reset for the same reason as in fighter_step: the records hold the
    // only voice numbers kept here.
    for (FighterSoundRecord& r : sounds.records)
        stop_all(audio, r);
    sounds = FighterSounds{};
}
