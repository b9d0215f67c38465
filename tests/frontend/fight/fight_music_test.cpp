#include "frontend/fight/fight_music.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/front_end.h"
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

} // namespace
