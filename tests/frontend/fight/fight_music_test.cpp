#include "frontend/fight/fight_music.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/state_id.h"
#include "music/music_port.h"
#include "music/songs.h"
#include "sexp/sexp_parser.h"
#include "world/world.h"

namespace {

// Records what the fight music asks the sound for.
class RecordingPort final : public MusicPort {
public:
    struct Play {
        std::int32_t track;
        bool looped;
        float gain;
    };
    std::vector<Play> plays;
    bool has_audio() const override { return true; }
    bool is_playing() const override { return !plays.empty(); }
    std::int32_t current_track() const override { return plays.empty() ? -1 : plays.back().track; }
    void play(std::int32_t track, bool looped, float gain) override
    {
        plays.push_back({track, looped, gain});
    }
    std::int32_t cadence() const override { return 60; }
};

std::string songs_text()
{
    std::string text;
    for (int id = 0; id < 81; ++id)
        text += "(song (id " + std::to_string(id) + ") (wave " + std::to_string(100 + id) + "))\n";
    return text;
}

TEST(FightMusic, AThemedTournamentsFightAsksForItsTheme)
{
    struct Case {
        std::int32_t tournament;
        std::int32_t theme; // -1: no theme, the playlist's song instead
    };
    for (const Case& c : {Case{14, 190}, Case{49, 58}, Case{31, 53}, Case{48, 63}, Case{3, -1}}) {
        std::unique_ptr<World> world = std::make_unique<World>();
        FrontEnd front_end;
        front_end.world = world.get();
        front_end.state = 6;
        std::string error;
        ASSERT_TRUE(read_songs_document(front_end.jukebox, bsexp::sexp_parse_text(songs_text()), error))
            << error;
        world->story.area_selected = 2; // entry slot 1
        world->story.lineup[1] = c.tournament;
        RecordingPort port;
        // The fight starts silent for some seconds; then the first song is asked for.
        int steps = 0;
        while (port.plays.empty() && steps < 10 * 60) {
            front_end_fight_music_step(front_end, port);
            ++steps;
        }
        EXPECT_GE(steps, 3 * 60) << c.tournament << ": three seconds of silence first";
        if (c.theme < 0) {
            for (const RecordingPort::Play& play : port.plays)
                EXPECT_NE(play.track, 190) << c.tournament;
            continue;
        }
        ASSERT_EQ(port.plays.size(), 1u) << c.tournament;
        EXPECT_EQ(port.plays[0].track, c.theme);
        EXPECT_FALSE(port.plays[0].looped);
        EXPECT_EQ(port.plays[0].gain, 1.0f);
    }
}

// A front end whose story owns songs 0..12 (so the unset mode shuffles them all), on a
// day whose selected entry fights the given tournament.
struct KeysRig {
    std::unique_ptr<World> world = std::make_unique<World>();
    FrontEnd front_end;
    RecordingPort port;

    KeysRig(StateId state, std::int32_t tournament)
    {
        front_end.world = world.get();
        front_end.state = state_number(state);
        std::string error;
        EXPECT_TRUE(read_songs_document(front_end.jukebox, bsexp::sexp_parse_text(songs_text()), error))
            << error;
        for (int song = 0; song < 13; ++song)
            world->story.songs[std::size_t(song)] = 1;
        world->story.area_selected = 0;
        world->story.lineup[0] = tournament;
        front_end.jukebox.shuffle_clock = [] { return std::uint64_t{12345}; };
    }
    void keys(std::uint32_t held) { fight_music_pause_input(front_end, port, held); }
};

// The keys drive the music where the pause's music page may, and on the replay screen;
// a themed tournament, free play and the test drive keep their own track.
TEST(FightMusicKeys, WorkInAFightAndOnTheReplayOnly)
{
    struct Case {
        const char* name;
        StateId state;
        std::int32_t tournament;
        bool works;
    };
    const Case cases[] = {
        {"a story fight", StateId::kBattle, 3, true},
        {"a themed fight", StateId::kBattle, 14, false},
        {"free play", StateId::kFreePlay, 3, false},
        {"the test drive", StateId::kTestDrive, 3, false},
        {"the replay", StateId::kReplay, 3, true},
        {"the replay of a themed fight", StateId::kReplay, 31, false},
        {"a menu", StateId::kSchedule, 3, false},
    };
    for (const Case& c : cases) {
        KeysRig r(c.state, c.tournament);
        EXPECT_EQ(fight_music_keys_work(r.front_end), c.works) << c.name;
        r.keys(kFightMusicKeyNext);
        ASSERT_EQ(r.port.plays.size(), c.works ? 1u : 0u) << c.name;
        if (!c.works)
            continue;
        const std::int32_t song = r.port.plays[0].track - 100;
        EXPECT_TRUE(song >= 0 && song < 13) << c.name << ": an owned song, " << song;
        EXPECT_FALSE(r.port.plays[0].looped) << c.name;
        EXPECT_EQ(r.front_end.jukebox.fight_countdown, -1) << c.name << ": the silence waits for it";
    }
}

// A key acts on its press, not while it stays held; both pressed at once do nothing.
TEST(FightMusicKeys, APressActsOnceAndBothAtOnceCancel)
{
    KeysRig r(StateId::kBattle, 3);
    for (int i = 0; i < 3; ++i)
        r.keys(kFightMusicKeyNext);
    EXPECT_EQ(r.port.plays.size(), 1u);
    r.keys(0);
    r.keys(kFightMusicKeyNext);
    EXPECT_EQ(r.port.plays.size(), 2u);
    r.keys(0);
    r.keys(kFightMusicKeyBack | kFightMusicKeyNext);
    EXPECT_EQ(r.port.plays.size(), 2u);
    r.keys(kFightMusicKeyBack | kFightMusicKeyNext | 4u);
    EXPECT_EQ(r.port.plays.size(), 2u) << "other extra buttons are no music keys";
}

// Back walks the history: with songs 11, 12 and 13 heard and 13 playing, 12 plays again,
// then 11, which is all the history then holds.
TEST(FightMusicKeys, BackPlaysTheLastSongsAgain)
{
    KeysRig r(StateId::kBattle, 3);
    Jukebox& jukebox = r.front_end.jukebox;
    jukebox.history[0] = 11;
    jukebox.history[1] = 12;
    jukebox.history[2] = 13;
    jukebox.history_count = 3;
    r.port.play(113, false, 1.0f); // song 13 plays
    r.keys(kFightMusicKeyBack);
    r.keys(0);
    r.keys(kFightMusicKeyBack);
    ASSERT_EQ(r.port.plays.size(), 3u);
    EXPECT_EQ(r.port.plays[1].track, 112);
    EXPECT_EQ(r.port.plays[2].track, 111);
    EXPECT_EQ(jukebox.history_count, 1);
    EXPECT_EQ(jukebox.history[0], 11);
}

// A UI sound cue starts its code's track at full gain; its flag loops it.
TEST(FightMusic, AUiSoundCueStartsItsTrack)
{
    struct Case {
        std::int32_t code;
        std::int32_t flag;
        bool looped;
    };
    for (const Case& c : {Case{57, 0, false}, Case{16, 1, true}, Case{6, -3, true}}) {
        RecordingPort port;
        play_cue_ui_sound(port, c.code, c.flag);
        ASSERT_EQ(port.plays.size(), 1u) << c.code;
        EXPECT_EQ(port.plays[0].track, c.code);
        EXPECT_EQ(port.plays[0].looped, c.looped) << c.code;
        EXPECT_EQ(port.plays[0].gain, 1.0f) << c.code;
    }
}

} // namespace
