/*
 * Checks what each command does to the mixer's state, mostly without listening to the output. A
 * test posts commands, which normally only queue in the ring, and then applies them, which runs
 * them in order. Stops, restarts and bank installs act on voices that have sounded, so those tests
 * mix a few frames in between. The later tests follow what such commands leave behind: tails that
 * still point into a bank, replaced banks waiting to be freed, and music streams tied to the id
 * that opened them.
 */
#include "audio/audio_ring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "audio/audio.h"
#include "audio_test_kit.h"

using audio_test::command;
using audio_test::install_bank;
using audio_test::make_cue;

namespace {

// A bank in slot 2: cue 0 a 2D wave of two voices, cue 1 a 3D wave, cue 2 without a wave.
struct Fixture {
    std::unique_ptr<Audio> audio = audio_test::quiet_free_audio();
    SoundBank* bank = nullptr;

    Fixture()
    {
        std::vector<SoundCue> cues;
        cues.push_back(make_cue(std::vector<std::int16_t>(1000, 1000), 1, false, 2));
        cues.push_back(make_cue(std::vector<std::int16_t>(1000, 1000), 1, true, 1));
        cues.push_back(make_cue({}, 1, false, 1));
        // The Audio owns the bank and this is only a pointer to it, so it must not be used after
        // the retired banks are freed.
        bank = &install_bank(*audio, 2, std::move(cues));
    }
    // Nothing here checks the indexes. Commands may name cues and voices out of range, but calls
    // to this may not.
    MixVoice& voice(int cue, int v) { return bank->cues[std::size_t(cue)].mix_voices[std::size_t(v)]; }
    void post(const AudioCommand& c) { audio_post_command(*audio, c); }
    void apply() { audio_apply_commands(*audio); }
};

// The place 1, 2, 3 and the tag 7 are fixed so that the cases can look for them in the voice
// afterwards.
AudioCommand start_command(int slot, int cue, int voice, int loop = 0, int tag = 7)
{
    AudioCommand c = command(kStartVoice, slot, cue, voice, loop);
    c.tag = tag;
    c.a[0] = 1.0f;
    c.a[1] = 2.0f;
    c.a[2] = 3.0f;
    return c;
}

} // namespace

TEST(AudioRing, EachKindChangesTheMixerState)
{
    struct Case {
        const char* name;
        AudioCommand command;
        std::function<bool(Fixture&)> holds;
    };
    AudioCommand levels = command(kSetMixLevels);
    levels.a[0] = 0.25f;
    levels.a[1] = 0.5f;
    levels.a[2] = 0.75f;
    AudioCommand listener = command(kSetListener);
    listener.listener.position[0] = 5.0f;
    AudioCommand room = command(kSetReverb);
    room.reverb.room = 0;
    room.reverb.reverb = 0;
    // In a place command voice -1 means every voice of the cue. In a start it is out of range and
    // is dropped, as a case below shows.
    AudioCommand place = command(kSetPlace, 2, 0, -1);
    place.a[0] = 9.0f;
    AudioCommand place_one = command(kSetPlace, 2, 0, 1);
    place_one.a[0] = 4.0f;
    // A command with a bad slot, cue or voice must change nothing. The checks look at the voices
    // that a wrapped or clamped index would most likely hit.
    const Case cases[] = {
        {"start", start_command(2, 0, 1, 1),
         [](Fixture& f) {
             const MixVoice& v = f.voice(0, 1);
             return v.active == 1 && v.loop == 1 && v.tag == 7 && v.place[2] == 3.0f && v.ramped == 0;
         }},
        {"start of a cue without a wave", start_command(2, 2, 0),
         [](Fixture& f) { return f.voice(2, 0).active == 0; }},
        {"start in a slot past 7", start_command(8, 0, 0),
         [](Fixture& f) { return f.voice(0, 0).active == 0; }},
        {"start in a negative slot", start_command(-1, 0, 0),
         [](Fixture& f) { return f.voice(0, 0).active == 0; }},
        {"start in an empty slot", start_command(3, 0, 0),
         [](Fixture& f) { return f.voice(0, 0).active == 0; }},
        {"start of a cue past the end", start_command(2, 3, 0),
         [](Fixture& f) { return f.voice(0, 0).active == 0; }},
        {"start of voice -1", start_command(2, 0, -1),
         [](Fixture& f) { return f.voice(0, 0).active == 0 && f.voice(0, 1).active == 0; }},
        {"start of a voice past the end", start_command(2, 0, 2),
         [](Fixture& f) { return f.voice(0, 0).active == 0 && f.voice(0, 1).active == 0; }},
        {"pitch", command(kSetPitch, 2, 0, 1, -4096),
         [](Fixture& f) { return f.voice(0, 1).pitch == -4096; }},
        {"pitch of a voice past the end", command(kSetPitch, 2, 0, 2, 5),
         [](Fixture& f) { return f.voice(0, 0).pitch == 0 && f.voice(0, 1).pitch == 0; }},
        {"place of every voice", place,
         [](Fixture& f) { return f.voice(0, 0).place[0] == 9.0f && f.voice(0, 1).place[0] == 9.0f; }},
        {"place of one voice", place_one,
         [](Fixture& f) { return f.voice(0, 0).place[0] == 0.0f && f.voice(0, 1).place[0] == 4.0f; }},
        {"effects volume", command(kSetEffectsVolume, 0, 0, 0, 99),
         [](Fixture& f) { return f.audio->effects_step == 99; }},
        {"mix levels", levels,
         [](Fixture& f) {
             // Three different values show that no level lands in another one's field.
             return f.audio->mix_master == 0.25f && f.audio->mix_music == 0.5f &&
                    f.audio->mix_effects == 0.75f;
         }},
        {"listener", listener, [](Fixture& f) { return f.audio->mix_listener.position[0] == 5.0f; }},
        {"reverb", room,
         [](Fixture& f) { return f.audio->reverb.enabled && f.audio->reverb.params.room == 0; }},
        {"install an empty bank", command(kInstallBank, 2),
         [](Fixture& f) { return f.audio->mix_banks[2] == nullptr && f.audio->retired_write == 1; }},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.post(c.command);
        f.apply();
        EXPECT_TRUE(c.holds(f)) << c.name;
        // A dropped command is still taken out of the ring, so it cannot block those behind it.
        EXPECT_EQ(f.audio->ring_read.load(), 1u) << c.name;
    }
}

TEST(AudioRing, StopsLeaveTailsOfSoundingVoices)
{
    struct Case {
        const char* name;
        AudioCommand stop;
        int tails;
    };
    // The last number is how many tails the stop should leave: two voices of cue 0 are sounding,
    // so a stop of the cue or of everything leaves two.
    const Case cases[] = {
        {"stop voice", command(kStopVoice, 2, 0, 0), 1},
        {"stop voice past the end", command(kStopVoice, 2, 0, 2), 0},
        {"stop cue", command(kStopCue, 2, 0, -1), 2},
        {"stop all", command(kStopAll), 2},
        {"stop cue in an empty slot", command(kStopCue, 4, 0, -1), 0},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.post(start_command(2, 0, 0));
        f.post(start_command(2, 0, 1));
        audio_test::mix(*f.audio, 16); // the voices sound, so they are ramped
        f.post(c.stop);
        f.apply();
        int tails = 0;
        // A tail slot is in use exactly when its wave is set.
        for (const VoiceTail& t : f.audio->tails)
            tails += t.wave != nullptr ? 1 : 0;
        EXPECT_EQ(tails, c.tails) << c.name;
        // Where no tail is expected, the stop missed its target, so the voice must still be
        // running.
        const bool stopped = c.tails > 0;
        EXPECT_EQ(f.voice(0, 0).active == 0, stopped) << c.name;
    }
}

TEST(AudioRing, AFullRingIsDrainedOnThePostersThread)
{
    Fixture f;
    // The ring holds 8192 commands, so the last of these posts finds it full. That post applies
    // the waiting ones itself, values 0 to 8191, and then queues 8192.
    for (int i = 0; i < 8193; ++i)
        f.post(command(kSetEffectsVolume, 0, 0, 0, i));
    EXPECT_EQ(f.audio->ring_full, 1u);
    // Both positions keep counting past the size of the ring, so their difference, here 1, is the
    // number still waiting.
    EXPECT_EQ(f.audio->ring_read.load(), 8192u);
    EXPECT_EQ(f.audio->ring_write.load(), 8193u);
    EXPECT_EQ(f.audio->effects_step, 8191);
    f.apply();
    EXPECT_EQ(f.audio->effects_step, 8192);
}

TEST(AudioRing, AnUnknownKindIsSkipped)
{
    Fixture f;
    f.post(command(17, 0, 0, 0, 1));
    // This second command shows that the ring goes on past a kind the mixer has no case for.
    f.post(command(kSetEffectsVolume, 0, 0, 0, 12));
    f.apply();
    EXPECT_EQ(f.audio->effects_step, 12);
    EXPECT_EQ(f.audio->ring_read.load(), 2u);
}

TEST(AudioRing, AnInstallSilencesTheOldBanksTails)
{
    Fixture f;
    f.post(start_command(2, 0, 0));
    audio_test::mix(*f.audio, 16);
    f.post(command(kStopVoice, 2, 0, 0));
    f.apply();
    // The tail points into the old bank's cue. If the install left it there, the next mix after
    // the bank is freed would read dead memory. The assert makes sure there is a tail to clear.
    ASSERT_EQ(f.audio->tails[0].wave, &f.bank->cues[0]);
    AudioCommand install = command(kInstallBank, 2);
    SoundBank other;
    install.bank = &other;
    f.post(install);
    f.apply();
    EXPECT_EQ(f.audio->tails[0].wave, nullptr);
    EXPECT_EQ(f.audio->mix_banks[2], &other);
    EXPECT_EQ(f.audio->retired[0], f.bank);
    // The install only puts the old bank on the retired list, and this call is what frees it and
    // drops it from owned_banks.
    audio_free_retired_banks(*f.audio);
    EXPECT_TRUE(f.audio->owned_banks.empty());
    // `other` is a local that is destroyed before the Fixture, and the old bank is already freed,
    // so the Audio must not be left holding either.
    f.audio->banks[2] = nullptr;
    f.audio->mix_banks[2] = nullptr;
}

TEST(AudioRing, ARetiredRingOfSixteenKeepsTheRestOwned)
{
    auto audio = audio_test::quiet_free_audio();
    // Each pass retires one bank: 16 of the 18 fit in the list and the last two do not.
    for (int i = 0; i < 18; ++i) {
        install_bank(*audio, 0, {});
        AudioCommand install = command(kInstallBank, 0);
        install.bank = nullptr;
        audio_post_command(*audio, install);
        audio_apply_commands(*audio);
    }
    // A full list refuses new entries and does not overwrite old ones, because an overwritten bank
    // would never be freed through it.
    EXPECT_EQ(audio->retired_write.load(), 16u);
    audio_free_retired_banks(*audio);
    EXPECT_EQ(audio->owned_banks.size(), 2u); // freed at the stop
}

TEST(AudioRing, ARestartLeavesATailAndStartsAtFrameZeroWithItsPitch)
{
    Fixture f;
    f.post(command(kSetPitch, 2, 0, 0, 4096));
    f.post(start_command(2, 0, 0));
    audio_test::mix(*f.audio, 100);
    // A pitch of 4096 is one octave up, a step of 2, so 100 frames move the position by 200.
    ASSERT_DOUBLE_EQ(f.voice(0, 0).position, 200.0);
    f.post(start_command(2, 0, 0, 0, 8));
    f.apply();
    // The tail takes over the old position and step at full level, so the old sound fades out from
    // where it was while the voice begins again at 0.
    const VoiceTail& tail = f.audio->tails[0];
    EXPECT_EQ(tail.wave, &f.bank->cues[0]);
    EXPECT_DOUBLE_EQ(tail.position, 200.0);
    EXPECT_DOUBLE_EQ(tail.step, 2.0);
    EXPECT_FLOAT_EQ(tail.fade, 1.0f);
    EXPECT_EQ(f.voice(0, 0).position, 0.0);
    // A start does not reset the pitch, so a pitch posted ahead of it holds for the new sound.
    EXPECT_EQ(f.voice(0, 0).pitch, 4096);
    EXPECT_EQ(f.voice(0, 0).tag, 8);
}

TEST(AudioRing, AFullSetOfTailsStealsTheLowestFadeEarliestOnATie)
{
    Fixture f;
    for (VoiceTail& t : f.audio->tails) {
        t.wave = &f.bank->cues[1];
        t.fade = 0.5f;
    }
    // Slots 3 and 9 tie for the lowest fade. The earlier one is taken and 9 must stay as it was.
    f.audio->tails[3].fade = 0.25f;
    f.audio->tails[9].fade = 0.25f;
    MixVoice v;
    // A tail is made only for a voice that has been ramped, so the flag is set by hand on this
    // voice that was never mixed.
    v.ramped = 1;
    v.position = 42.0;
    audio_make_tail(*f.audio, f.bank->cues[0], v);
    EXPECT_EQ(f.audio->tails[3].wave, &f.bank->cues[0]);
    EXPECT_DOUBLE_EQ(f.audio->tails[3].position, 42.0);
    EXPECT_EQ(f.audio->tails[9].fade, 0.25f);
    // A voice never ramped, or paused, leaves nothing.
    MixVoice fresh;
    // Slot 9 is now the single lowest fade and would be the next one taken, so its unchanged wave
    // shows that no tail was made.
    audio_make_tail(*f.audio, f.bank->cues[0], fresh);
    EXPECT_EQ(f.audio->tails[9].wave, &f.bank->cues[1]);
    v.paused = 1;
    audio_make_tail(*f.audio, f.bank->cues[0], v);
    EXPECT_EQ(f.audio->tails[9].wave, &f.bank->cues[1]);
}

TEST(AudioRing, PauseThenResumeRestoresThePlayingVoices)
{
    Fixture f;
    f.post(start_command(2, 0, 0, 1));
    f.post(start_command(2, 1, 0));
    f.apply();
    f.post(command(kPauseVoices, 0, 0, 0, 0));
    f.apply();
    // A pause marks a looping voice with 2 and a one-shot with 1. A voice that is not playing
    // keeps 0, so a later resume cannot start it.
    EXPECT_EQ(f.voice(0, 0).paused, 2);
    EXPECT_EQ(f.voice(1, 0).paused, 1);
    EXPECT_EQ(f.voice(0, 1).paused, 0);
    f.post(command(kPauseVoices, 0, 0, 0, 3));
    f.apply();
    // The value 3 leaves the looping voice paused.
    EXPECT_EQ(f.voice(0, 0).paused, 2);
    f.post(command(kPauseVoices, 0, 0, 0, 1));
    f.apply();
    EXPECT_EQ(f.voice(0, 0).paused, 0);
    // Pausing never cleared `active`, so lifting the pause is all that these voices need to go on.
    EXPECT_EQ(f.voice(0, 0).active, 1);
    EXPECT_EQ(f.voice(1, 0).active, 1);
    EXPECT_EQ(f.voice(0, 1).active, 0);
    // Two of these in one drain leave the looping voice unpaused and the idle voice idle.
    f.post(command(kPauseVoices, 0, 0, 0, 2));
    f.post(command(kPauseVoices, 0, 0, 0, 2));
    f.apply();
    EXPECT_EQ(f.voice(0, 0).paused, 0);
    EXPECT_EQ(f.voice(0, 1).active, 0);
}

TEST(AudioRing, MusicStartFadeHaltGainAndHold)
{
    Fixture f;
    MusicStream& s = f.audio->streams[1];
    AudioCommand fade = command(kMusicFadeOut, 1);
    f.post(fade);
    f.apply();
    EXPECT_EQ(s.stop_at_silence, 0) << "a stopped stream takes no fade";

    s.write_pos = 500;
    s.busy_id = 5;
    AudioCommand begin = command(kMusicStart, 1);
    begin.tag = 5;
    begin.a[0] = 0.8f;
    f.post(begin);
    f.apply();
    // The start moves the read position up to the write position, so the 500 frames left from
    // before are not played.
    EXPECT_EQ(s.read_pos.load(), 500u);
    EXPECT_EQ(s.applied_id.load(), 5);
    EXPECT_EQ(s.gain, 0.8f);
    // With no fade-in time the gain stands at its target from the first frame.
    EXPECT_EQ(s.gain_step, 1.0f);
    EXPECT_EQ(s.playing, 1);

    f.post(fade);
    f.apply();
    EXPECT_EQ(s.gain_target, 0.0f);
    EXPECT_EQ(s.stop_at_silence, 1);
    // A fade of no length is spread over 192 frames, here about 0.0042 per frame, so the music
    // does not stop with a click.
    EXPECT_FLOAT_EQ(s.gain_step, 0.8f / 192.0f);

    // a[1] is the fade-in time in seconds: 2 x 48000 is 96000 frames, and the gain climbs from 0
    // to 0.8 across them.
    begin.a[1] = 2.0f;
    f.post(begin);
    f.apply();
    EXPECT_EQ(s.gain, 0.0f);
    EXPECT_FLOAT_EQ(s.gain_step, 0.8f / 96000.0f);

    AudioCommand gain = command(kMusicGain, 1);
    gain.a[0] = 0.3f;
    f.post(gain);
    f.post(command(kMusicHold, 1, 0, 0, 0));
    f.apply();
    EXPECT_EQ(s.gain, 0.3f);
    // Gain and target are set together, which also ends the fade-in that was still running.
    EXPECT_EQ(s.gain_target, 0.3f);
    EXPECT_EQ(s.paused, 1);
    // For a hold, 0 pauses and a value other than 0, such as this 7, lets the stream go on.
    f.post(command(kMusicHold, 1, 0, 0, 7));
    f.apply();
    EXPECT_EQ(s.paused, 0);

    // The halt stops the sound, but it releases the stream only if busy_id equals the applied id,
    // which is 5 here.
    s.busy_id = 6; // a newer open holds the stream
    f.post(command(kMusicHalt, 1));
    f.apply();
    EXPECT_EQ(s.playing, 0);
    EXPECT_EQ(s.busy_id.load(), 6);
    s.busy_id = 5;
    // The stream has already stopped, yet a halt still releases it now that the ids match.
    f.post(command(kMusicHalt, 1));
    f.apply();
    EXPECT_EQ(s.busy_id.load(), 0);
}

TEST(AudioRing, MixLevelsAreClampedAndPosted)
{
    Fixture f;
    // Levels are held to the range 0 to 1. The first three fields change at once on the caller's
    // side, and the mixer's own copies change only when the posted command is applied.
    audio_set_mix_levels(*f.audio, 1.5f, -0.5f, 0.25f);
    EXPECT_EQ(f.audio->master_gain, 1.0f);
    EXPECT_EQ(f.audio->music_gain, 0.0f);
    EXPECT_EQ(f.audio->effects_gain, 0.25f);
    f.apply();
    EXPECT_EQ(f.audio->mix_master, 1.0f);
    EXPECT_EQ(f.audio->mix_music, 0.0f);
    EXPECT_EQ(f.audio->mix_effects, 0.25f);
}
