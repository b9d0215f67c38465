#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio/audio.h"
#include "battle/run/battle_run.h"
#include "battle/scene/fight_view.h"
#include "battle/sound/sound_cue_log.h"
#include "battle/support/fight_fixture.h"
#include "world/flow/step_input.h"

namespace {

using sound_test::CueCall;

// Seat 0 walks forward, turns and holds every button in bursts.
StepInput replay_sound_input(int t)
{
    StepInput input = step_input_cleared();
    SeatPad& pad = input.pads[0];
    pad.connected = 1;
    pad.left_y = t % 120 < 80 ? 30000 : 0;
    pad.left_x = t % 200 < 50 ? 20000 : 0;
    const bool burst = t % 40 < 20;
    pad.held = burst ? 0xFFFF : 0;
    pad.pressed = burst && t % 40 == 0 ? 0xFFFF : 0;
    for (std::uint8_t& a : pad.analog)
        a = burst ? 255 : 0;
    return input;
}

// A story fight heard through a recording Audio, then its replay.
struct SoundReplayFixture : FightFixture {
    FightView view;
    std::unique_ptr<Audio> audio = sound_test::recording_audio();

    SoundReplayFixture()
    {
        run.services.fight_view = &view;
        run.services.audio = audio.get();
    }

    // The calls of a fight of that kind over the ticks, from its set-up to its end.
    std::vector<CueCall> heard(int kind, int ticks)
    {
        sound_test::take_calls(*audio);
        if (!start(kind))
            return {};
        for (int t = 0; t < ticks; ++t)
            battle_run_tick(run, *world, replay_sound_input(t));
        std::vector<CueCall> calls = sound_test::take_calls(*audio);
        end_battle(run, *world);
        return calls;
    }
};

TEST(FightSoundReplay, ReplaySoundsLikeTheFight)
{
    SoundReplayFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    const std::vector<CueCall> first = f.heard(1, 400);
    ASSERT_TRUE(f.error.empty()) << f.error;
    ASSERT_FALSE(sound_test::starts(first).empty());
    EXPECT_TRUE(sound_test::loops_playing(*f.audio).empty()) << "the fight's end stops every loop";

    // A fresh Audio, so that its voices turn from the same place.
    f.audio = sound_test::recording_audio();
    f.run.services.audio = f.audio.get();
    const std::vector<CueCall> replayed = f.heard(3, 400);
    ASSERT_TRUE(f.error.empty()) << f.error;
    ASSERT_EQ(replayed.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(sound_test::to_string(replayed[i]), sound_test::to_string(first[i])) << i;
    EXPECT_TRUE(sound_test::loops_playing(*f.audio).empty());
}

} // namespace
