// The opening movie end to end: a clip made by ffmpeg as the opening's first movie in a sample
// data folder, played from the command line's start state under the validation layer, its
// length in updates and two captured frames checked against ffmpeg's own decode.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "e2e_run.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMovieBorder = 8;     // white pixels round the clip, so its place can be found
constexpr int kMovieSeconds = 2;    // at 30 frames a second
constexpr int kMovieStartWait = 61; // updates a movie holds before it can be left, played or not
constexpr const char* kMovieShots = "40,100";

struct MovieRun {
    e2e::E2eRun run;
    int entered = -1; // the update the opening's state began and ended on
    int left = -1;
};

class E2eMovie : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root_ = std::make_unique<qt_test::TempDir>();
        made_ = e2e::e2e_cooked_sample(root_->path(), error_);
        if (!made_)
            return;
        fs::create_directories(data() / "movies");
        // A moving gradient: the frames differ everywhere, and scaling costs them little.
        std::string out;
        const int made = e2e::e2e_shell(
            "ffmpeg -v error -y -f lavfi -i 'gradients=size=304x224:rate=30:duration=" +
                std::to_string(kMovieSeconds) +
                ":speed=0.08:seed=7,pad=320:240:8:8:color=white' -c:v mpeg1video -q:v 2 "
                "-f mpeg " +
                clip().string() + " && ffmpeg -v error -y -f lavfi -i sine=frequency=440:duration=" +
                std::to_string(kMovieSeconds) + ":sample_rate=48000 -ac 2 " +
                (data() / "movies/opening.wav").string() + " 2>&1",
            out);
        made_ = made == 0;
        error_ = out;
    }
    static void TearDownTestSuite() { root_.reset(); }

    void SetUp() override { ASSERT_TRUE(made_) << error_; }

    static fs::path data() { return root_->path() / "data"; }
    static fs::path clip() { return data() / "movies/opening.mpg"; }

    // The program from the opening's state until the state after it, its two shots and last
    // frame captured under name.
    static MovieRun play(const std::string& name)
    {
        const fs::path folder = root_->path() / name;
        fs::create_directories(folder);
        const e2e::E2eEnvironment environment = {
            {"SDL_AUDIO_DRIVER", "disk"},
            {"SDL_AUDIO_DISK_OUTPUT_FILE", (folder / "sound.raw").string()},
            {"SDL_AUDIO_DISK_TIMESCALE", "0"},
            {"GRAVELSTORM_VK_VALIDATION", "1"},
            {"GRAVELSTORM_DEV_SHOTS", kMovieShots},
        };
        MovieRun movie;
        movie.run = e2e::e2e_run_program(
            root_->path(),
            {"--data", data().string(), "--cooked", (root_->path() / "cooked").string(), "--state", "19",
             "--frames", "220", "--size", "640x480", "--capture", (folder / "shot.png").string()},
            environment);
        static const std::regex entered(R"(^state 0x19 opening_movie \(update (\d+)\)$)");
        static const std::regex next(R"(^state 0x[0-9a-f]+ \S+ \(update (\d+)\)$)");
        for (const std::string& line : e2e::e2e_lines_starting(movie.run.out, "state 0x")) {
            std::smatch m;
            if (movie.entered < 0 && std::regex_match(line, m, entered))
                movie.entered = std::stoi(m[1]);
            else if (movie.entered >= 0 && movie.left < 0 && std::regex_match(line, m, next))
                movie.left = std::stoi(m[1]);
        }
        return movie;
    }

    static void write_movie_list(const std::string& text)
    {
        qt_test::write_file(data() / "audio/movies.sexp", text);
    }

    static inline std::unique_ptr<qt_test::TempDir> root_;
    static inline bool made_ = false;
    static inline std::string error_;
};

std::vector<std::string> movie_validation_lines(const e2e::E2eRun& run)
{
    std::vector<std::string> found;
    for (const std::string* text : {&run.out, &run.err}) {
        for (const char* mark : {"Validation Error", "VUID-"}) {
            for (std::size_t at = text->find(mark); at != std::string::npos; at = text->find(mark, at + 1))
                found.push_back(text->substr(at, 200));
        }
    }
    return found;
}

// "picture at X Y, frame K psnr P" from the checker, over frames first..last.
std::string movie_check(const fs::path& capture, const fs::path& clip, int first, int last)
{
    std::string out;
    e2e::e2e_shell(std::string(QT_APP_PYTHON) + " " + QT_E2E_MOVIE_CHECK + " ffmpeg ffprobe " +
                       capture.string() + " " + clip.string() + " " + std::to_string(kMovieBorder) + " " +
                       std::to_string(first) + " " + std::to_string(last) + " 2>&1",
                   out);
    std::printf("movie check %s: %s", capture.filename().c_str(), out.c_str());
    return out;
}

TEST_F(E2eMovie, TheOpeningPlaysItsClipFrameForFrameAndLastsAsLong)
{
    // Without the file the opening still holds its first movie's wait, then its second's.
    write_movie_list("");
    const MovieRun bare = play("bare");
    ASSERT_EQ(bare.run.exit_code, 0) << bare.run.err;
    ASSERT_GE(bare.entered, 0) << bare.run.out;
    ASSERT_GT(bare.left, bare.entered) << bare.run.out;

    write_movie_list("(movie (index 0) (name \"opening\") (file \"movies/opening.mpg\")\n"
                     "  (audio (file \"movies/opening.wav\") (seconds 2)))\n");
    const MovieRun played = play("played");
    ASSERT_EQ(played.run.exit_code, 0) << played.run.err;
    ASSERT_GE(played.entered, 0) << played.run.out;
    ASSERT_GT(played.left, played.entered) << played.run.out;
    EXPECT_EQ(movie_validation_lines(played.run), std::vector<std::string>{});
    EXPECT_EQ(movie_validation_lines(bare.run), std::vector<std::string>{});

    std::string frames;
    ASSERT_EQ(e2e::e2e_shell("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                             "stream=nb_read_frames -of csv=p=0 " +
                                 clip().string(),
                             frames),
              0);
    ASSERT_EQ(std::stoi(frames), 30 * kMovieSeconds);
    // The clip's frames at 30 a second take two updates each; its play covers the first wait,
    // so the state is that much longer than without it, within one frame.
    const int clip_updates = std::stoi(frames) * 2;
    const int longer = (played.left - played.entered) - (bare.left - bare.entered);
    EXPECT_NEAR(longer, clip_updates - kMovieStartWait, 2) << bare.run.out << played.run.out;

    // Frame k is shown from update entered + 1 + 2k: each shot is one of ffmpeg's frames.
    for (const int shot : {40, 100}) {
        const int k = (shot - played.entered - 1) / 2;
        const std::string found = movie_check(
            root_->path() / "played" / ("shot_" + std::to_string(shot) + ".png"), clip(), k - 2, k + 2);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(found, m, std::regex(R"(frame (\d+) psnr ([0-9.]+))"))) << found;
        EXPECT_NEAR(std::stoi(m[1]), k, 1) << found;
        EXPECT_GT(std::stod(m[2]), 30.0) << found;
    }
}

} // namespace
