/*
 * Runs the whole audio family over a small made-up disc and checks which rows it handles, in what
 * order, and what it leaves behind when it is cancelled or fails. FamilyFixture builds the banks
 * with a Python model and fills in the asset records; run() then calls extract_audio and keeps its
 * return value, its captured text and the manifest for the checks. The tests set the asset filter,
 * the cancel flag or a blocked output path before or during that one call.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "audio_oracles.h"
#include "extract/families.h"
#include "streams_fixture.h"

namespace {

using audio_oracle::quoted;
namespace fs = std::filesystem;

// The bank table's assets and names, in the family's row order.
struct BankAsset {
    int asset;
    const char* name;
};
// Rows don't follow the asset ids: asking for 1922 and 1923 gives rows 3 and 0, and row 0 still
// comes out first.
constexpr BankAsset kBanks[] = {{1923, "se_sys"}, {1920, "se_battle"}, {1921, "se_voice"}, {1922, "se_menu"}};

// The streams fixture with four tiny banks at the family's assets, the DSP image's record
// and an executable whose stages enter known ambiences.
struct FamilyFixture : streams_test::StreamsFixture {
    ExtractProgress progress;

    // Row 1 is asset 1920. With more than one cue its cues are 400 blocks long instead of 2, which
    // gives the cancel test a long row to interrupt.
    explicit FamilyFixture(int cues_of_row_1 = 1)
    {
        // 1925 records make 1924, the DSP image, the last valid id; the filter test asks for 1925
        // as the first id past the end.
        disc.assets.resize(1925);
        for (const BankAsset& bank : kBanks) {
            std::string cues;
            const int count = bank.asset == 1920 ? cues_of_row_1 : 1;
            for (int i = 0; i < count; ++i)
                cues += std::string(i ? ", " : "") +
                        (bank.asset == 1920 && count > 1 ? R"({"blocks": 400})" : R"({"blocks": 2})");
            qt_test::write_file(dir / "bank.json", R"({"cues": [)" + cues + "]}");
            audio_oracle::python_model(
                "se_bank_build.py",
                quoted(dir / "bank.json") + " " +
                    quoted(dir / ("game/Media/sound/" + std::string(bank.name) + ".bin")));
            AssetRecord& record = disc.assets[std::size_t(bank.asset)];
            record.path = std::string("D:\\Media\\sound\\") + bank.name + ".bin";
            // The size is read after the model has written the bank, because file_size throws when
            // the file doesn't exist.
            record.size =
                std::uint32_t(fs::file_size(dir / ("game/Media/sound/" + std::string(bank.name) + ".bin")));
        }
        disc.assets[1924].path = "D:\\Media\\sound\\dsp_image.bin";
        const std::uint32_t entries[8] = {0x736BF, 0x73B8E, 0x74020, 0x742A8,
                                          0x736BF, 0x736BF, 0x74020, 0x73B8E};
        for (std::uint32_t s = 0; s < 8; ++s)
            put_u32(0x22E840 + 4 * s, entries[s]);
        context.progress = &progress;
    }

    bool run()
    {
        // Both streams are captured around the single call and released before returning, whatever
        // the result, since gtest allows one capture of a stream at a time.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool ok = extract::extract_audio(disc, context, manifest);
        errors = testing::internal::GetCapturedStderr();
        printed = testing::internal::GetCapturedStdout();
        return ok;
    }

    // The head of each manifest line with the bank it names, for the order checks.
    std::vector<std::string> heads() const
    {
        std::vector<std::string> out;
        for (const std::string& line : manifest.entries) {
            // A line with "(bank 2" in it becomes its first word plus " 2", as in "(se-bank 2"; a
            // line without a bank keeps just its first word. One character is taken, which is
            // enough for rows 0 to 3.
            const std::size_t bank = line.find("(bank ");
            out.push_back(line.substr(0, line.find(' ')) +
                          (bank == std::string::npos ? "" : " " + line.substr(bank + 6, 1)));
        }
        return out;
    }
};

const char kDspLine[] =
    "(dsp-image (asset 1924) (source \"Media/sound/dsp_image.bin\") (not-converted \"Xbox APU DSP "
    "microcode: I3DL2 reverb and crosstalk\") (replaced-by \"audio/reverb.sexp\"))";

} // namespace

TEST(ExtractAudio, AskedIdsChooseTheRowsAndTheLaterSteps)
{
    struct Case {
        std::vector<std::int32_t> asked;
        std::vector<std::string> heads;
        const char* summary;
        bool later; // reverb, volume, music and movies written
    };
    // An empty list asks for everything. Any other list also switches off the reverb, volume,
    // music and movie steps, even when none of its ids belongs to the family, and the run still
    // succeeds with a summary of 0 cues.
    const Case cases[] = {
        {{},
         {"(se-bank 0", "(se-bank 1", "(se-bank 2", "(se-bank 3", "(dsp-image", "(reverb", "(volume",
          "(music-table", "(movie-table"},
         "audio: 4 SE cues decoded, 0 unread\n",
         true},
        {{1921}, {"(se-bank 2"}, "audio: 1 SE cues decoded, 0 unread\n", false},
        {{1924}, {"(dsp-image"}, "audio: 0 SE cues decoded, 0 unread\n", false},
        {{5, 77, 1925}, {}, "audio: 0 SE cues decoded, 0 unread\n", false},
        {{1922, 1923, 12}, {"(se-bank 0", "(se-bank 3"}, "audio: 2 SE cues decoded, 0 unread\n", false},
    };
    for (const Case& c : cases) {
        FamilyFixture f;
        f.context.asset_filter = c.asked;
        ASSERT_TRUE(f.run()) << f.errors;
        EXPECT_EQ(f.heads(), c.heads) << c.asked.size();
        // The count reaches 5, four banks and the DSP image, whatever the filter: rows that are
        // passed over count as done too.
        EXPECT_EQ(f.progress.done, 5) << c.asked.size();
        if (c.later) {
            EXPECT_EQ(f.printed, std::string(c.summary) +
                                     "audio: 0 music files of 202 table rows (202 rows have no file)\n"
                                     "audio: 0 movies copied, 0 ADX tracks decoded\n");
            // Entry 4 follows the four banks, so the DSP line is checked in full here while the
            // heads check its place.
            EXPECT_EQ(f.manifest.entries[4], kDspLine);
        } else {
            EXPECT_EQ(f.printed, c.summary);
        }
        for (const char* file :
             {"audio/reverb.sexp", "audio/volume.sexp", "audio/music.sexp", "audio/movies.sexp"})
            EXPECT_EQ(fs::exists(f.out(file)), c.later) << file;
        EXPECT_TRUE(fs::is_directory(f.out("audio/se")));
    }
    // Without a progress record nothing is counted and the same lines come out.
    FamilyFixture f;
    f.context.progress = nullptr;
    ASSERT_TRUE(f.run());
    EXPECT_EQ(f.manifest.entries.size(), 9u);
    EXPECT_EQ(f.progress.done, 0);
}

TEST(ExtractAudio, CancelDuringRowOneStopsTheRest)
{
    // Row 1's first cue file is a pipe: the family's write of it can only end once the test
    // has raised the cancel, so the cancel lands inside row 1 on any machine load.
    FamilyFixture f(40);
    const fs::path pipe = f.out("audio/se/se_battle/00_roller_run_start_ai.wav");
    fs::create_directories(pipe.parent_path());
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0) << std::strerror(errno);
    // The reading end is opened before the family starts, since opening a pipe for writing waits
    // for a reader. O_NONBLOCK lets this open return at once although no writer exists yet.
    const int in = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(in, 0) << std::strerror(errno);

    bool ok = false;
    std::thread family([&] { ok = f.run(); });
    std::string wav;
    char chunk[65536];
    // The time limit keeps a family that never reaches the pipe from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        const ssize_t got = ::read(in, chunk, sizeof chunk);
        if (got > 0) {
            // The first bytes prove that row 1 is being written, so the cancel is raised here,
            // before the rest of the pipe is drained.
            f.progress.cancel = true;
            wav.append(chunk, std::size_t(got));
        } else if (got == 0 && !wav.empty()) {
            break; // the family closed the cue file
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ::close(in);
    // ok and the captured texts are written by the other thread, so they may be read only after
    // the join.
    family.join();

    // A cancel isn't a failure: the run returns true and still prints its summary.
    EXPECT_TRUE(ok);
    EXPECT_TRUE(wav.starts_with("RIFF")) << wav.size();
    EXPECT_EQ(f.heads(), (std::vector<std::string>{"(se-bank 0", "(se-bank 1"}));
    // Row 0's single cue plus all 40 of row 1: the row under way is finished, and the cancel takes
    // effect before row 2.
    EXPECT_EQ(f.printed, "audio: 41 SE cues decoded, 0 unread\n");
    // The rows skipped by the cancel are counted as well, so the progress still ends at 5.
    EXPECT_EQ(f.progress.done, 5);
    EXPECT_FALSE(fs::exists(f.out("audio/se/se_voice.sexp")));
    EXPECT_FALSE(fs::exists(f.out("audio/reverb.sexp"))) << "the later steps wait on no cancelled run";
    EXPECT_FALSE(fs::exists(f.out("audio/music.sexp")));
}

TEST(ExtractAudio, AFailedBankEndsTheFamily)
{
    FamilyFixture f;
    // A plain file stands where the bank's folder must be made, so the first cue of row 1 can't be
    // written.
    qt_test::write_file(f.out("audio/se/se_battle"), "a file where the bank's folder goes");
    EXPECT_FALSE(f.run());
    EXPECT_EQ(f.printed, "") << "no summary line";
    // rfind with position 0 tests for a prefix, leaving the rest of the cue's file name open.
    EXPECT_EQ(f.errors.rfind("audio: can't write audio/se/se_battle/00", 0), 0u) << f.errors;
    EXPECT_EQ(f.heads(), std::vector<std::string>{"(se-bank 0"});
    EXPECT_TRUE(fs::exists(f.out("audio/se/se_sys.sexp"))) << "row 0's files stay";
    EXPECT_FALSE(fs::is_empty(f.out("audio/se/se_sys")));
    EXPECT_FALSE(fs::exists(f.out("audio/se/se_voice.sexp")));
    EXPECT_FALSE(fs::exists(f.out("audio/reverb.sexp")));
    // Row 0 and the failed row 1 are counted; unlike after a cancel, the remaining rows aren't.
    EXPECT_EQ(f.progress.done, 2);
}
