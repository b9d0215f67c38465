/*
 * Runs the SE bank extractor on small made-up banks and checks what it leaves behind: the index
 * text, the WAV files, the manifest entries, the counts and the lines on standard error. A test
 * builds a bank with the fixture, runs it under an asset id and a bank number, then compares the
 * results with text spelled out in the test. Several tests also load the written index through the
 * sound engine's loader, which holds writer and reader to one format. Input that can't be read is
 * counted and skipped with a true result, while a WAV that can't be written makes the run fail.
 */
#include "extract/audio/se_banks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "audio/sound_bank.h"
#include "audio/sound_banks.h"
#include "extract/audio/levels.h"
#include "se_bank_fixture.h"

using se_bank_test::SeBankFixture;

namespace {

// The search is for plain text, so callers pass parts with their closing parenthesis: "(voices 0)"
// can't be met by a longer number.
bool se_contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Loads the index as the sound engine does.
SoundBank se_load(const SeBankFixture& f, const std::string& name)
{
    auto audio = std::make_unique<Audio>();
    // The index names its WAVs relative to the output folder, so that folder has to be the
    // engine's data folder. The Audio object ends with this function; callers work on the returned
    // bank alone.
    audio->data_dir = f.context.out_dir;
    SoundBank bank;
    // An ASSERT can't be used in a function that returns a value. A failed load is reported here
    // and the caller goes on with the bank as it was left.
    EXPECT_TRUE(audio_load_bank(*audio, name, bank)) << name;
    return bank;
}

// What the engine should hold for one cue of a loaded index.
struct SeCueWant {
    std::string name;
    std::string wav; // the WAV it plays, under the output folder; empty: no wave
    // The defaults from here on fit a cue described as {} in a test's JSON: 22050 Hz, not 3D, one
    // voice.
    int rate = 22050;
    int is3d = 0;
    std::size_t voices = 1;
};

// Loads the index as the engine does and checks every cue against want: names, is3d,
// voices, and for a cue with a wave its samples (those of its written file) and rate.
void se_expect_loaded(const SeBankFixture& f, const std::string& name, const std::vector<SeCueWant>& want)
{
    const SoundBank bank = se_load(f, name);
    // This guards the indexing below, which runs to the length of want. The ASSERT leaves only
    // this helper, so a calling test continues after it.
    ASSERT_EQ(bank.cues.size(), want.size()) << name;
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(name + " cue " + std::to_string(i));
        const SoundCue& cue = bank.cues[i];
        const SeCueWant& w = want[i];
        EXPECT_EQ(cue.name, w.name);
        EXPECT_EQ(cue.is3d, w.is3d);
        EXPECT_EQ(cue.voices.size(), w.voices);
        EXPECT_EQ(cue.has_wave != 0, !w.wav.empty());
        // Without a wave there is no written file to compare with, and the rate is not looked at
        // either.
        if (w.wav.empty())
            continue;
        EXPECT_FALSE(cue.samples.empty());
        EXPECT_EQ(cue.samples, f.wav_samples(w.wav));
        // The engine keeps the rate as a ratio to 48000 Hz: 22050 gives 0.459375.
        EXPECT_DOUBLE_EQ(cue.rate_ratio, w.rate / 48000.0);
    }
}

// Fits se_sys as bank 0 of asset 1923 only. It stops right before the cue count, so a test adds
// the count and the closing text, such as "0))" and a newline for an empty bank.
const char* const kSeHead =
    ";; se_sys.bin, SE bank 0: written by gs_extract (tools/extract/audio), see docs/assets.md\n"
    "(se-bank (name \"se_sys\") (bank 0) (asset 1923) (source \"Media/sound/se_sys.bin\") "
    "(volume 1) (cues ";

} // namespace

// A file that is no bank doesn't fail the run: the result stays true, one is added to unread, and
// neither a manifest entry nor an audio folder appears.
TEST(SeBanks, FilesThatAreNoBank)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool file;
    };
    // The lengths are passed because the bytes hold zeros, where a plain C string would end.
    // Eleven bytes is one short of the header of eight magic bytes and a four-byte count; the
    // second case has the full length but one wrong letter.
    const Case cases[] = {
        {"11 bytes", std::string("SE BIN  \0\0\0", 11), true},
        {"another magic", std::string("SE BIM  \0\0\0\0", 12), true},
        {"a missing asset", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fixture for each case keeps counts, manifest and output folder from carrying
        // over.
        SeBankFixture f;
        if (c.file)
            f.raw_bank(1923, "se_sys", c.bytes);
        else
            f.disc.assets[1923].path = "D:\\Media\\sound\\gone.bin";
        EXPECT_TRUE(f.run(1923, 0));
        EXPECT_EQ(f.errors, "audio: asset 1923 is not an SE bank\n");
        EXPECT_EQ(f.counts.unread, 1);
        EXPECT_EQ(f.counts.decoded, 0);
        EXPECT_TRUE(f.manifest.entries.empty());
        EXPECT_FALSE(std::filesystem::exists(f.out("audio")));
    }
    SeBankFixture f;
    EXPECT_TRUE(f.run(5000, 0)) << "an id past the asset table";
    EXPECT_EQ(f.errors, "audio: asset 5000 is not an SE bank\n");
}

// A bank with a valid header and no cues is still a bank: it gets its index, its WAV folder and
// its manifest entry, unlike a refused file.
TEST(SeBanks, NoCues)
{
    SeBankFixture f;
    f.bank(1923, "se_sys", R"({"cues": []})");
    ASSERT_TRUE(f.run(1923, 0));
    EXPECT_EQ(f.index("se_sys"), std::string(kSeHead) + "0))\n");
    ASSERT_EQ(f.manifest.entries.size(), 1u);
    EXPECT_EQ(f.manifest.entries[0],
              "(se-bank (asset 1923) (source \"Media/sound/se_sys.bin\") (bank 0) (table "
              "\"audio/se/se_sys.sexp\") (dir \"audio/se/se_sys\"))");
    EXPECT_TRUE(std::filesystem::is_directory(f.out("audio/se/se_sys")));
    EXPECT_EQ(f.errors, "");
    se_load(f, "se_sys");
}

// A mono block is 36 bytes and gives 64 frames, so three blocks are 108 bytes and 192 frames. The
// fact value can only shorten that: 150 is taken as it is, 500 is held to 192. Stereo doubles the
// block to 72 bytes and the data to 216, but not the frames.
TEST(SeBanks, FramesFromBlocksAndFact)
{
    SeBankFixture f;
    f.bank(1920, "se_battle",
           R"({"cues": [{"blocks": 3, "is3d": 1, "voices": 4}, {"blocks": 3, "fact": 150},
                        {"blocks": 3, "fact": 500, "channels": 2, "align": 72, "rate": 44100}]})");
    ASSERT_TRUE(f.run(1920, 1));
    EXPECT_EQ(f.counts.decoded, 3);
    EXPECT_EQ(f.counts.unread, 0);
    const std::string index = f.index("se_battle");
    // The expected samples come first because the index text also holds their peak level, measured
    // over just the frames that are kept.
    const std::vector<std::int16_t> cue0 = f.decoded(0, 1, 192);
    EXPECT_EQ(
        index,
        ";; se_battle.bin, SE bank 1: written by gs_extract (tools/extract/audio), see docs/assets.md\n"
        "(se-bank (name \"se_battle\") (bank 1) (asset 1920) (source \"Media/sound/se_battle.bin\") "
        "(volume 1) (cues 3)\n"
        "  (cue (index 0) (name \"roller_run_start_ai\") (file "
        "\"audio/se/se_battle/00_roller_run_start_ai.wav\") "
        "(rate 22050) (channels 1) (frames 192) (seconds 0.009)\n"
        "    (is3d 1) (voices 4) (format xbox-ima-adpcm) (disc-bytes 108) (riff-size standard) " +
            extract::write_peak_db(extract::measure_peak_level(cue0)) +
            ")\n"
            "  (cue (index 1) (name \"roller_drive_loop_ai\") (file "
            "\"audio/se/se_battle/01_roller_drive_loop_ai.wav\") (rate 22050) (channels 1) (frames 150) "
            "(seconds 0.007)\n"
            "    (is3d 0) (voices 1) (format xbox-ima-adpcm) (disc-bytes 108) (riff-size standard) (fact "
            "150) (looped-by-caller) " +
            extract::write_peak_db(extract::measure_peak_level(f.decoded(1, 1, 150))) +
            ")\n"
            "  (cue (index 2) (name \"footstep_biped_ai\") (file "
            "\"audio/se/se_battle/02_footstep_biped_ai.wav\") "
            "(rate 44100) (channels 2) (frames 192) (seconds 0.004)\n"
            "    (is3d 0) (voices 1) (format xbox-ima-adpcm) (disc-bytes 216) (riff-size standard) (fact "
            "500) " +
            extract::write_peak_db(extract::measure_peak_level(f.decoded(2, 2, 192))) + "))\n");
    EXPECT_EQ(f.wav_samples("audio/se/se_battle/00_roller_run_start_ai.wav"), cue0);
    EXPECT_EQ(f.wav_samples("audio/se/se_battle/01_roller_drive_loop_ai.wav"), f.decoded(1, 1, 150));
    // Samples are counted over both channels: 192 frames times 2.
    EXPECT_EQ(f.wav_samples("audio/se/se_battle/02_footstep_biped_ai.wav").size(), 384u);

    const SoundBank bank = se_load(f, "se_battle");
    ASSERT_EQ(bank.cues.size(), 3u);
    EXPECT_EQ(bank.cues[0].name, "roller_run_start_ai");
    EXPECT_EQ(bank.cues[0].is3d, 1);
    EXPECT_EQ(bank.cues[0].voices.size(), 4u);
    EXPECT_EQ(bank.cues[0].samples, cue0);
    EXPECT_DOUBLE_EQ(bank.cues[0].rate_ratio, 22050.0 / 48000.0);
    // The engine counts frames per channel, so the shortened cue has 150 here as in the index.
    EXPECT_EQ(bank.cues[1].frames, 150);
    EXPECT_EQ(bank.cues[2].channels, 2);
    EXPECT_DOUBLE_EQ(bank.cues[2].rate_ratio, 44100.0 / 48000.0);
}

// With the fact chunk last and four bytes cut from the file, its value lies past the end and reads
// as 0. That gives no frames although two blocks, 72 bytes, are present, and the shortened span no
// longer fits the RIFF size.
TEST(SeBanks, FactPastTheEndGivesNoFrames)
{
    SeBankFixture f;
    f.bank(1923, "se_sys", R"({"cues": [{"blocks": 2, "fact": 100, "fact_last": true}], "cut": 4})");
    ASSERT_TRUE(f.run(1923, 0));
    const std::string index = f.index("se_sys");
    EXPECT_TRUE(se_contains(index, "(frames 0) (seconds 0.000)")) << index;
    EXPECT_TRUE(se_contains(index, "(disc-bytes 72) (riff-size other) (fact 0) (silent))")) << index;
    // 44 bytes is a WAV header with no samples behind it.
    EXPECT_EQ(std::filesystem::file_size(f.out("audio/se/se_sys/00_battle_intro_first.wav")), 44u);
    // The empty WAV gives the engine a named cue with nothing to play.
    se_expect_loaded(f, "se_sys", {{"battle_intro_first", ""}});
}

// A file name is the cue number in at least two digits, then an underscore and the name if the
// table has one.
TEST(SeBanks, FileNamesAndNameRows)
{
    SeBankFixture f;
    f.bank(1922, "se_player", R"({"cues": [{}, {}, {}, {}, {}, {}, {}]})");
    ASSERT_TRUE(f.run(1922, 3));
    const std::string index = f.index("se_player");
    EXPECT_TRUE(
        se_contains(index, "(cue (index 6) (name \"jump\") (file \"audio/se/se_player/06_jump.wav\")"));
    EXPECT_TRUE(se_contains(index, "(name \"hover_loop\")"));
    EXPECT_TRUE(std::filesystem::exists(f.out("audio/se/se_player/06_jump.wav")));
    // Each string is a file's stem; skipping its first three characters, as in "06_", leaves the
    // cue name.
    std::vector<SeCueWant> player;
    for (const char* cue : {"00_roller_run_start", "01_roller_drive_loop", "02_footstep_biped",
                            "03_footstep_multileg", "04_hover_start", "05_hover_loop", "06_jump"})
        player.push_back({cue + 3, std::string("audio/se/se_player/") + cue + ".wav"});
    se_expect_loaded(f, "se_player", player);

    // Bank 0's cue 2 has no name; a cue 100 takes three digits.
    SeBankFixture g;
    // Cues 3 to 99 are twelve zero bytes each, so 97 cues are unread, and cues 0, 1, 2 and 100 are
    // decoded.
    std::string cues = "{\"cues\": [{}, {}, {}";
    for (int i = 3; i < 100; ++i)
        cues += ", {\"raw\": \"000000000000000000000000\"}";
    cues += ", {}]}";
    g.bank(1923, "se_sys", cues);
    ASSERT_TRUE(g.run(1923, 0));
    const std::string sys = g.index("se_sys");
    EXPECT_TRUE(se_contains(sys, "(cue (index 2) (file \"audio/se/se_sys/02.wav\")"));
    EXPECT_TRUE(se_contains(sys, "(cue (index 100) (file \"audio/se/se_sys/100.wav\")"));
    EXPECT_TRUE(std::filesystem::exists(g.out("audio/se/se_sys/100.wav")));
    EXPECT_EQ(g.counts.decoded, 4);
    EXPECT_EQ(g.counts.unread, 97);
    EXPECT_TRUE(se_contains(g.errors, "audio: se_sys cue 3 has no RIFF\naudio: se_sys cue 4 has no RIFF\n"));
    const SoundBank bank = se_load(g, "se_sys");
    // The engine places cues by their index, so the gap from 3 to 99 is filled with cues without a
    // wave and cue 100 keeps its number.
    ASSERT_EQ(bank.cues.size(), 101u);
    EXPECT_EQ(bank.cues[2].name, "");
    EXPECT_TRUE(bank.cues[100].has_wave);
    EXPECT_FALSE(bank.cues[50].has_wave);
}

// Both cues are built alike, so the mark can only come from the name table, where bank 1's cue 1
// is looped and cue 0 is not.
TEST(SeBanks, LoopedOnlyWhereTheTableSays)
{
    SeBankFixture f;
    f.bank(1920, "se_battle", R"({"cues": [{}, {}]})");
    ASSERT_TRUE(f.run(1920, 1));
    const std::string index = f.index("se_battle");
    // Splitting the text where cue 1 starts lets each half be searched without finding the other
    // cue's fields.
    const std::size_t second = index.find("(cue (index 1)");
    ASSERT_NE(second, std::string::npos);
    EXPECT_FALSE(se_contains(index.substr(0, second), "looped-by-caller"));
    EXPECT_TRUE(se_contains(index.substr(second), "(looped-by-caller)"));
    se_expect_loaded(f, "se_battle",
                     {{"roller_run_start_ai", "audio/se/se_battle/00_roller_run_start_ai.wav"},
                      {"roller_drive_loop_ai", "audio/se/se_battle/01_roller_drive_loop_ai.wav"}});
}

// The RIFF size field is put in one of three classes for the index, and the class has no effect on
// decoding: the three cues load alike.
TEST(SeBanks, RiffSizeClassesAndExtents)
{
    SeBankFixture f;
    f.bank(1923, "se_sys",
           R"({"cues": [{"riff_size": "standard"}, {"riff_size": "span"}, {"riff_size": 12345}]})");
    ASSERT_TRUE(f.run(1923, 0));
    std::string index = f.index("se_sys");
    // The starts of rows 1 and 2 cut the index into one piece per cue, so a class found in a piece
    // belongs to that cue.
    const std::size_t c1 = index.find("(cue (index 1)"), c2 = index.find("(cue (index 2)");
    EXPECT_TRUE(se_contains(index.substr(0, c1), "(riff-size standard)"));
    EXPECT_TRUE(se_contains(index.substr(c1, c2 - c1), "(riff-size span)"));
    EXPECT_TRUE(se_contains(index.substr(c2), "(riff-size other)"));
    se_expect_loaded(f, "se_sys",
                     {{"battle_intro_first", "audio/se/se_sys/00_battle_intro_first.wav"},
                      {"battle_intro_second", "audio/se/se_sys/01_battle_intro_second.wav"},
                      {"", "audio/se/se_sys/02.wav"}});

    // A next offset equal to or below this one: the cue runs to the end of the file, over the
    // next image, so its span no longer matches its RIFF size.
    for (const char* next : {"12", "44"}) {
        SCOPED_TRACE(next);
        SeBankFixture g;
        // The first image is at 44: a 12-byte header and two entries of 16 bytes. The second cue's
        // offset is then either equal to that or, at 12, below it.
        g.bank(1923, "se_sys", std::string(R"({"cues": [{"offset": 44}, {"offset": )") + next + "}]}");
        ASSERT_TRUE(g.run(1923, 0));
        index = g.index("se_sys");
        const std::size_t second = index.find("(cue (index 1)");
        EXPECT_TRUE(se_contains(index.substr(0, second), "(riff-size other)")) << index;
        // The longer span doesn't lengthen the sound: the data chunk's own size still ends it
        // after one block, 64 frames.
        EXPECT_EQ(g.wav_samples("audio/se/se_sys/00_battle_intro_first.wav"), g.decoded(0, 1, 64));
        // At 44 the second cue reads the first one's image; at 12 it finds the entries, no RIFF.
        std::vector<SeCueWant> want = {{"battle_intro_first", "audio/se/se_sys/00_battle_intro_first.wav"}};
        // At 12 the second cue is unread and has no row. Being last, it leaves no silent place
        // either, so the loaded bank holds one cue.
        if (std::string(next) == "44")
            want.push_back({"battle_intro_second", "audio/se/se_sys/01_battle_intro_second.wav"});
        se_expect_loaded(g, "se_sys", want);
    }
}

// Six cues fail for different reasons and the seventh is good, which shows that a bad cue doesn't
// stop those after it. Stereo needs a 72-byte block, so 36 is refused; three channels are refused
// even with a matching 108. The raw bytes of cue 4 spell RIFF and nothing more, which is too
// little to count as one.
TEST(SeBanks, CuesThatAreNotXboxIma)
{
    SeBankFixture f;
    f.bank(
        1923, "se_sys",
        R"({"cues": [{"channels": 2, "align": 36}, {"tag": 1, "align": 2}, {"no_fmt": true}, {"data_extra": 2},
                        {"raw": "52494646"}, {"tag": 105, "channels": 3, "align": 108}, {}]})");
    ASSERT_TRUE(f.run(1923, 0));
    EXPECT_EQ(f.errors, "audio: se_sys cue 0: format 0x69, 2 channels, not Xbox IMA\n"
                        "audio: se_sys cue 1: format 0x1, 1 channels, not Xbox IMA\n"
                        "audio: se_sys cue 2 has no fmt or data\n"
                        "audio: se_sys cue 3 has no fmt or data\n"
                        "audio: se_sys cue 4 has no RIFF\n"
                        "audio: se_sys cue 5: format 0x69, 3 channels, not Xbox IMA\n");
    EXPECT_EQ(f.counts.unread, 6);
    EXPECT_EQ(f.counts.decoded, 1);
    const std::string index = f.index("se_sys");
    EXPECT_FALSE(se_contains(index, "(cue (index 0)"));
    EXPECT_TRUE(se_contains(index, "(cues 7)\n  (cue (index 6) (file \"audio/se/se_sys/06.wav\")"));
    // The unread cues have no row: the engine keeps them as silent places before cue 6.
    std::vector<SeCueWant> want(6);
    want.push_back({"", "audio/se/se_sys/06.wav"});
    se_expect_loaded(f, "se_sys", want);
}

// The index and the manifest entry come only after the last WAV, so a bank that stops halfway is
// never listed. WAVs written before the failure stay on disk.
TEST(SeBanks, FailedWavWriteStopsTheBank)
{
    SeBankFixture f;
    f.bank(1923, "se_sys", R"({"cues": [{}, {}, {}, {}, {}, {}, {}]})");
    // A directory that already has the WAV's path makes opening that file for writing fail.
    std::filesystem::create_directories(f.out("audio/se/se_sys/05_menu_accept.wav"));
    EXPECT_FALSE(f.run(1923, 0));
    EXPECT_EQ(f.errors, "audio: can't write audio/se/se_sys/05_menu_accept.wav\n");
    EXPECT_FALSE(std::filesystem::exists(f.out("audio/se/se_sys.sexp")));
    EXPECT_TRUE(f.manifest.entries.empty());
    // Cues 0 to 4 are counted; the one whose write failed is not.
    EXPECT_EQ(f.counts.decoded, 5);
    for (const char* name : {"00_battle_intro_first", "01_battle_intro_second", "02",
                             "03_menu_cursor_vertical", "04_menu_cursor_horizontal"})
        EXPECT_TRUE(std::filesystem::exists(f.out(std::string("audio/se/se_sys/") + name + ".wav"))) << name;
}

// The header claims 4294967295 cues in a file of 40 bytes. The walk has to end where the entries
// run out of file, not at the count, or it would print billions of lines.
TEST(SeBanks, HugeCountInASmallFileEndsAtOnce)
{
    SeBankFixture f;
    std::string bytes("SE BIN  \xFF\xFF\xFF\xFF", 12);
    // The entry takes bytes 12 to 27, with the image offset in its last four. Entry 1 would start
    // at 28 and need bytes up to 43, past the end at 40, and no cue after it is reported.
    bytes += std::string(12, '\0') + std::string("\x1c\0\0\0", 4); // entry 0: its image at 28
    bytes += std::string(12, 'x');
    ASSERT_EQ(bytes.size(), 40u);
    f.raw_bank(1923, "se_sys", bytes);
    // Starting above zero makes the sum pass the largest 32-bit value, so the check below shows
    // that the count stops at INT32_MAX and doesn't wrap.
    f.counts.unread = 5;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(f.run(1923, 0));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(f.errors, "audio: se_sys cue 0 has no RIFF\naudio: se_sys cue 1 has no RIFF\n");
    EXPECT_EQ(f.counts.unread, INT32_MAX);
    EXPECT_EQ(f.index("se_sys"), std::string(kSeHead) + "4294967295))\n");
    // The count is only text: the engine loads a bank of no cues.
    se_expect_loaded(f, "se_sys", {});
}

// A rate of 0 can't be divided by, so the length is written as 0.000 seconds while the 64 frames
// are kept. At 48000 the same frames last 0.00133 seconds, written as 0.001.
TEST(SeBanks, ZeroRateIsWrittenButNotPlayed)
{
    SeBankFixture f;
    f.bank(1923, "se_sys", R"({"cues": [{"rate": 0}, {"rate": 48000}]})");
    ASSERT_TRUE(f.run(1923, 0));
    const std::string index = f.index("se_sys");
    EXPECT_TRUE(se_contains(index, "(rate 0) (channels 1) (frames 64) (seconds 0.000)")) << index;
    EXPECT_TRUE(se_contains(index, "(rate 48000) (channels 1) (frames 64) (seconds 0.001)")) << index;
    const SoundBank bank = se_load(f, "se_sys");
    // The cue with rate 0 keeps its place, so later cues don't shift, but it has no wave to play.
    ASSERT_EQ(bank.cues.size(), 2u);
    EXPECT_FALSE(bank.cues[0].has_wave);
    EXPECT_TRUE(bank.cues[1].has_wave);
    EXPECT_DOUBLE_EQ(bank.cues[1].rate_ratio, 1.0);
}

// The index keeps the bank's bytes as they are, 0 voices and an is3d of 7 included. Limits are
// applied on loading, where 0 voices becomes 1 and 255 stays 255.
TEST(SeBanks, VoicesAreClampedByTheReader)
{
    SeBankFixture f;
    f.bank(1921, "se_ai", R"({"cues": [{"voices": 0}, {"voices": 255, "is3d": 7}]})");
    ASSERT_TRUE(f.run(1921, 2));
    const std::string index = f.index("se_ai");
    EXPECT_TRUE(se_contains(index, "(is3d 0) (voices 0)"));
    EXPECT_TRUE(se_contains(index, "(is3d 7) (voices 255)"));
    const SoundBank bank = se_load(f, "se_ai");
    ASSERT_EQ(bank.cues.size(), 2u);
    EXPECT_EQ(bank.cues[0].voices.size(), 1u);
    EXPECT_EQ(bank.cues[1].voices.size(), 255u);
    EXPECT_EQ(bank.cues[0].name, "gun_fire_ai");
    EXPECT_EQ(bank.cues[1].name, "laser_beam_ai");
    EXPECT_TRUE(bank.cues[1].is3d);
}

// The bank's name becomes part of output paths, so a name that would step out of the folder is
// refused before anything is written.
TEST(SeBanks, BankNameThatIsNoPlainNameIsRefused)
{
    SeBankFixture f;
    f.raw_bank(1923, "se_sys", std::string("SE BIN  \0\0\0\0", 12));
    f.disc.assets[1923].path = "D:\\Media\\sound\\se_sys.bin";
    f.bank(1923, "se_sys", R"({"cues": []})");
    // Taking ".bin" off "...bin" leaves "..", the parent folder.
    f.disc.assets[1923].path = "D:\\Media\\sound\\...bin"; // base ".."
    qt_test::write_file(f.dir / "game/Media/sound/...bin", f.bank_bytes);
    // The file holds a valid bank and the table has its true size, so the name is the one reason
    // left to refuse it.
    f.disc.assets[1923].size = std::uint32_t(f.bank_bytes.size());
    EXPECT_TRUE(f.run(1923, 0));
    EXPECT_EQ(f.errors, "audio: asset 1923: refused bank name \"..\": not a plain name\n");
    EXPECT_EQ(f.counts.unread, 1);
    EXPECT_FALSE(std::filesystem::exists(f.out("audio")));
}
