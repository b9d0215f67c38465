/*
 * Drives the cue calls on an Audio with no device and looks at three results: the command written
 * to the ring, the voice state and counters kept on the calling side, and the log line. The Cues
 * fixture installs one bank in slot 1 and turns tracing on, so starts, stops and refusals can be
 * compared as text. A voice counts as still playing until its entry in done_tags reaches the tag
 * of its latest start; the tests write done_tags by hand to stand for a sound that ended.
 */
#include "audio/audio_cue_calls.h"

#include <gtest/gtest.h>

#include "audio/audio.h"
#include "audio/audio_ring.h"
#include "audio_test_kit.h"

using audio_test::install_bank;
using audio_test::make_cue;

namespace {

// Slot 1: cue 0 a 2D wave of three voices, cue 1 a 3D wave, cue 2 without a wave.
struct Cues {
    std::unique_ptr<Audio> audio = audio_test::quiet_free_audio();
    SoundBank* bank = nullptr;
    audio_test::LogCapture log;

    Cues()
    {
        std::vector<SoundCue> cues;
        cues.push_back(make_cue(std::vector<std::int16_t>(4800, 100), 1, false, 3));
        cues.push_back(make_cue(std::vector<std::int16_t>(4800, 100), 1, true, 1));
        cues.push_back(make_cue({}, 1, false, 1));
        // Cue 0 alone gets a name, which is why the log lines for the other cues show "?".
        cues[0].name = "hit";
        bank = &install_bank(*audio, 1, std::move(cues));
        audio->trace = true;
    }
    // ring_write counts every post and is not wrapped, so the newest command sits at (ring_write -
    // 1) modulo the ring size. Call this only after at least one post, since a count of zero would
    // wrap round.
    const AudioCommand& last() const
    {
        return audio->ring[(audio->ring_write.load() - 1) % Audio::kRingSize];
    }
    std::uint64_t posted() const { return audio->ring_write.load(); }
    VoiceState& voice(int cue, int v) { return bank->cues[std::size_t(cue)].voices[std::size_t(v)]; }
};

} // namespace

TEST(AudioCueCalls, RefusedStarts)
{
    struct Case {
        int slot;
        int cue;
        int flags;
        bool mute;
        const char* line;
    };
    // The log shows slot/cue, then voice/number of voices. Voice -1 means none was picked, and an
    // unknown bank or cue gives 0 voices. Flag 2 says the start has a place: a 3D cue without it
    // is refused, and so is a 2D cue with it.
    const Case cases[] = {
        {4, 0, 0, false, "sound step -1 refused 4/0x0 ? voice -1/0 (no such bank or cue)"},
        {1, 3, 0, false, "sound step -1 refused 1/0x3 ? voice -1/0 (no such bank or cue)"},
        {1, 0, 0, true, "sound step -1 refused 1/0x0 hit voice -1/3 (bank muted)"},
        {1, 1, 0, false, "sound step -1 refused 1/0x1 ? voice -1/1 (3D cue, no place)"},
        {1, 0, 2, false, "sound step -1 refused 1/0x0 hit voice -1/3 (2D cue, placed)"},
    };
    for (const Case& c : cases) {
        // A new fixture per case keeps the counters at zero, so one refusal must read as exactly 1
        // and the ring must still be empty.
        Cues f;
        f.bank->muted = c.mute ? 1 : 0;
        EXPECT_EQ(audio_play_cue(*f.audio, c.slot, c.cue, c.flags, nullptr), -1) << c.line;
        EXPECT_EQ(f.audio->refused, 1u) << c.line;
        EXPECT_EQ(f.posted(), 0u) << c.line;
        EXPECT_EQ(f.log.take(), std::vector<std::string>{c.line});
    }
}

TEST(AudioCueCalls, VoicesTakeTurnsAndAStartCutsTheOneStillPlaying)
{
    Cues f;
    EXPECT_EQ(audio_play_cue(*f.audio, 1, 0, 0, nullptr), 0);
    EXPECT_EQ(audio_play_cue(*f.audio, 1, 0, 1, nullptr), 1);
    EXPECT_EQ(audio_play_cue(*f.audio, 1, 0, 0, nullptr), 2);
    EXPECT_EQ(f.last().kind, kStartVoice);
    EXPECT_EQ(f.last().voice, 2);
    // Tags count the starts of one voice, not of the cue: voice 2 is at 1 here, and voice 1
    // reaches 2 when it is started again below.
    EXPECT_EQ(f.last().tag, 1);
    EXPECT_EQ(f.voice(0, 1).loop, 1);
    EXPECT_EQ(f.audio->cuts, 0u);
    f.log.take();
    // The turn has come round to voice 0, which still plays. The refusal uses up that turn, so the
    // next plain start gets voice 1 and cuts it.
    EXPECT_EQ(audio_play_cue(*f.audio, 1, 0, 4, nullptr), -1) << "flag 4 keeps the voice";
    EXPECT_EQ(f.log.take(),
              std::vector<std::string>{"sound step -1 refused 1/0x0 hit voice 0/3 (flag 4: still playing)"});
    EXPECT_EQ(audio_play_cue(*f.audio, 1, 0, 0, nullptr), 1);
    EXPECT_EQ(f.audio->cuts, 1u);
    EXPECT_EQ(f.audio->starts, 4u);
    EXPECT_EQ(f.voice(0, 1).tag, 2u);
    const std::vector<std::string> lines = f.log.take();
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 is a test for a prefix; the rest of the line is a playing position
    // that the test does not fix.
    EXPECT_EQ(
        lines[0].rfind(
            "sound step -1 start-cut 1/0x0 hit voice 1/3 (the voice in turn cut while still at about ", 0),
        0u)
        << lines[0];
    // A voice that ended by itself is not cut.
    f.bank->cues[0].done_tags[2] = 1;
    EXPECT_EQ(audio_play_cue(*f.audio, 1, 0, 0, nullptr), 2);
    EXPECT_EQ(f.audio->cuts, 1u);
    EXPECT_EQ(f.log.take(), std::vector<std::string>{"sound step -1 start 1/0x0 hit voice 2/3"});
    // A cue without a wave still starts: it returns a voice, and only the log tells the
    // difference.
    EXPECT_EQ(audio_play_cue(*f.audio, 1, 2, 0, nullptr), 0);
    EXPECT_EQ(f.log.take(), std::vector<std::string>{"sound step -1 start 1/0x2 ? voice 0/1 (no wave)"});
}

TEST(AudioCueCalls, PlacesAndTheTwoDPlace)
{
    Cues f;
    const float at[3] = {3.0f, 0.0f, 4.0f};
    const float zero[3] = {0.0f, 0.0f, 0.0f};
    audio_play_cue(*f.audio, 1, 1, 2, at);
    EXPECT_EQ(f.last().a[0], 3.0f);
    audio_play_cue(*f.audio, 1, 1, 2, zero);
    EXPECT_EQ(f.last().a[2], 4.0f) << "(0, 0, 0) keeps the last place";
    const float moved[3] = {1.0f, 1.0f, 1.0f};
    // Voice -1 addresses all voices of the cue. It goes into the command as -1, while the stored
    // place of the voice is updated here as well.
    audio_set_cue_position(*f.audio, 1, 1, -1, moved);
    EXPECT_EQ(f.last().kind, kSetPlace);
    EXPECT_EQ(f.last().voice, -1);
    EXPECT_EQ(f.voice(1, 0).place[0], 1.0f);
    const float place[3] = {0.0f, 0.0f, 2.0f};
    audio_set_2d_place(*f.audio, place);
    // The 2D place wins over the place passed in: (0, 0, 2) is posted, not (3, 0, 4).
    audio_play_cue(*f.audio, 1, 1, 2, at);
    EXPECT_EQ(f.last().a[0], 0.0f);
    EXPECT_EQ(f.last().a[2], 2.0f);
    const std::uint64_t before = f.posted();
    audio_set_cue_position(*f.audio, 1, 1, 0, moved);
    EXPECT_EQ(f.posted(), before) << "ignored while the 2D place is set";
    audio_set_2d_place(*f.audio, nullptr);
    EXPECT_FALSE(f.audio->has_2d_place);
}

TEST(AudioCueCalls, StopsCountWhatStillPlayed)
{
    Cues f;
    audio_play_cue(*f.audio, 1, 0, 0, nullptr);
    audio_play_cue(*f.audio, 1, 0, 0, nullptr);
    f.bank->cues[0].done_tags[1] = 1; // ended by itself
    f.log.take();
    // Voice 0 still plays, voice 1 has ended and voice 2 was not started, so the count rises by 1,
    // not by 3.
    audio_stop_cue(*f.audio, 1, 0);
    EXPECT_EQ(f.audio->stopped, 1u);
    EXPECT_EQ(f.log.take(), std::vector<std::string>{"sound step -1 stop 1/0x0 hit voice 0/3"});
    EXPECT_EQ(f.last().kind, kStopCue);
    EXPECT_EQ(f.last().voice, -1);
    audio_stop_cue(*f.audio, 1, 0);
    EXPECT_EQ(f.audio->stopped, 1u);
    // The turn moves on after a stop, so this start lands on voice 2, the one stopped next.
    audio_play_cue(*f.audio, 1, 0, 0, nullptr);
    audio_stop_voice(*f.audio, 1, 0, 2);
    EXPECT_EQ(f.audio->stopped, 2u);
    EXPECT_EQ(f.last().kind, kStopVoice);
    const std::uint64_t before = f.posted();
    // Voices run from 0 to 2 and slot 2 has no bank; both calls must return without posting.
    audio_stop_voice(*f.audio, 1, 0, 3);
    audio_stop_cue(*f.audio, 2, 0);
    EXPECT_EQ(f.posted(), before);
    audio_play_cue(*f.audio, 1, 0, 0, nullptr);
    audio_stop_all(*f.audio);
    EXPECT_EQ(f.audio->stopped, 3u);
    EXPECT_EQ(f.last().kind, kStopAll);
}

TEST(AudioCueCalls, PitchVolumeListenerReverbAndPause)
{
    Cues f;
    audio_set_voice_pitch(*f.audio, 1, 0, 2, 4096);
    EXPECT_EQ(f.last().value, 4096);
    EXPECT_EQ(f.voice(0, 2).pitch, 4096);
    // The lowest 16-bit value passes through unclamped, unlike the effects volume below, which is
    // held to 0..255.
    audio_set_voice_pitch(*f.audio, 1, 0, 2, -32768);
    EXPECT_EQ(f.last().value, -32768);
    f.bank->muted = 1;
    const std::uint64_t before = f.posted();
    audio_set_voice_pitch(*f.audio, 1, 0, 2, 5);
    EXPECT_EQ(f.posted(), before);
    f.bank->muted = 0;

    audio_set_effects_volume(*f.audio, 300);
    EXPECT_EQ(f.last().value, 255);
    audio_set_effects_volume(*f.audio, -5);
    EXPECT_EQ(f.last().value, 0);

    const float at[3] = {1.0f, 2.0f, 3.0f};
    const float forward[3] = {0.0f, 0.0f, 2.0f};
    const float up[3] = {0.0f, 3.0f, 0.0f};
    // Forward (0, 0, 2) and up (0, 3, 0) come out with length 1. Right is forward x up: (0, 0, 1)
    // x (0, 1, 0) = (-1, 0, 0).
    audio_set_listener(*f.audio, at, forward, up);
    const Listener& l = f.last().listener;
    EXPECT_EQ(l.forward[2], 1.0f);
    EXPECT_EQ(l.up[1], 1.0f);
    EXPECT_EQ(l.right[0], -1.0f);
    EXPECT_EQ(f.audio->listener.right[0], -1.0f);
    EXPECT_EQ(Listener{}.right[0], -1.0f) << "the default agrees with the setter";

    ReverbParams room;
    room.room = -300;
    audio_set_reverb(*f.audio, room);
    EXPECT_EQ(f.last().kind, kSetReverb);
    EXPECT_EQ(f.last().reverb.room, -300);

    audio_play_cue(*f.audio, 1, 0, 1, nullptr);
    audio_play_cue(*f.audio, 1, 0, 0, nullptr);
    // Mode 2 works as a toggle. The first call marks the looping voice 0 with 2 and the one-shot
    // voice 1 with 1, passing over voice 2, which was not started; the same call again clears
    // both.
    audio_pause_groups(*f.audio, 2);
    EXPECT_EQ(f.voice(0, 0).paused, 2);
    EXPECT_EQ(f.voice(0, 1).paused, 1);
    EXPECT_EQ(f.voice(0, 2).paused, 0);
    audio_pause_groups(*f.audio, 2);
    EXPECT_EQ(f.voice(0, 0).paused, 0);
    EXPECT_EQ(f.voice(0, 1).paused, 0);
    audio_pause_groups(*f.audio, 0);
    audio_pause_groups(*f.audio, 3);
    EXPECT_EQ(f.voice(0, 0).paused, 2);
    EXPECT_EQ(f.last().kind, kPauseVoices);
    EXPECT_EQ(f.last().value, 3);
    audio_pause_groups(*f.audio, 1);
    EXPECT_EQ(f.voice(0, 0).paused, 0);
    audio_set_step(*f.audio, 77);
    EXPECT_EQ(f.audio->step, 77);
}
