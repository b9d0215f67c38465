/*
 * Checks the peak, RMS and clipping measurement in three ways: exact clauses for small inputs,
 * sox's figures for random sounds, and a plain sequential sum that must agree to the last bit.
 * Levels are relative to 32768, so -32768 is 0 dB and 32767 lies just below it. Channels are
 * measured together as one run of samples, and the byte form must give the same result as the
 * sample form.
 */
#include "extract/audio/levels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>

#include "audio_oracles.h"
#include "extract/audio/audio_files.h"
#include "support/test_support.h"

TEST(LevelSummary, ClauseTable)
{
    struct Case {
        const char* what;
        std::vector<std::int16_t> samples;
        std::string clause;
    };
    // The clipped clause is left out when the count is 0. 32767 gives about -0.0003 dB, which
    // prints as -0.00 with its sign kept. The stereo row averages over all four samples: a quarter
    // of full power is -6.02 dB, while the peak stays at -0.00.
    const Case cases[] = {
        {"empty", {}, "(silent)"},
        {"all zero", {0, 0, 0, 0}, "(silent)"},
        {"a lone -32768", {-32768}, "(peak-db 0.00) (rms-db 0.00) (clipped 1)"},
        {"a lone 32767", {32767}, "(peak-db -0.00) (rms-db -0.00) (clipped 1)"},
        {"32766 isn't clipped", {32766, 0}, "(peak-db -0.00) (rms-db -3.01)"},
        {"half scale", {16384}, "(peak-db -6.02) (rms-db -6.02)"},
        {"a lone 1", {1}, "(peak-db -90.31) (rms-db -90.31)"},
        {"stereo, a clipped sample in one channel",
         {32767, 0, 0, 0},
         "(peak-db -0.00) (rms-db -6.02) (clipped 1)"},
        {"square wave", {32767, -32768, 32767, -32768}, "(peak-db 0.00) (rms-db -0.00) (clipped 4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(extract::write_peak_db(extract::measure_peak_level(c.samples)), c.clause);
    }
    const extract::LevelSummary none = extract::measure_peak_level({});
    // An empty input reads -200 dB instead of the minus infinity that a logarithm of zero would
    // give.
    EXPECT_EQ(none.peak_db, -200.0);
    EXPECT_EQ(none.rms_db, -200.0);
    EXPECT_EQ(none.clipped, 0u);
}

namespace {

// sox's overall "Pk lev dB" and "RMS lev dB" of the file, as its two-decimal text.
std::pair<std::string, std::string> sox_levels(const std::filesystem::path& path)
{
    // sox prints its statistics on stderr, so stderr is joined to the captured output; -n means
    // that no sound file is written.
    const std::string out = audio_oracle::run_tool("sox " + audio_oracle::quoted(path) + " -n stats 2>&1");
    std::istringstream lines(out);
    std::string line, peak, rms;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string a, b, c, value;
        // In "Pk lev dB -6.02 ..." the fourth word is the overall figure, which comes before the
        // columns for the single channels. Testing the second word too keeps out other lines, such
        // as "RMS Pk dB".
        words >> a >> b >> c >> value;
        if (a == "Pk" && b == "lev")
            peak = value;
        if (a == "RMS" && b == "lev")
            rms = value;
    }
    return {peak, rms};
}

} // namespace

TEST(LevelSummary, RandomSoundsMatchSox)
{
    qt_test::TempDir dir;
    std::mt19937 random(2024);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const std::uint32_t channels = 1 + round % 2;
        const int amplitude = 100 << (round % 8);
        std::uniform_int_distribution<int> value(-amplitude, amplitude);
        // The length is a multiple of the channel count, so the file ends on a whole frame: round
        // 7 has 2 * 1259 = 2518 samples.
        std::vector<std::int16_t> samples(channels * (1000 + 37 * round));
        for (std::int16_t& s : samples)
            s = std::int16_t(std::clamp(value(random), -32768, 32767));
        const std::filesystem::path path = dir / "r.wav";
        ASSERT_TRUE(extract::write_wav_file(path.string(), 48000, channels, samples));
        const extract::LevelSummary level = extract::measure_peak_level(samples);
        char peak[32], rms[32];
        // sox gives two decimals, so the levels are rounded to the same text before comparing.
        std::snprintf(peak, sizeof peak, "%.2f", level.peak_db);
        std::snprintf(rms, sizeof rms, "%.2f", level.rms_db);
        const auto [sox_peak, sox_rms] = sox_levels(path);
        EXPECT_EQ(peak, sox_peak);
        EXPECT_EQ(rms, sox_rms);
    }
}

// The block sums against the plain sequential double sum, bit for bit: below 2^53, where
// they are exact, and on a loud sound long enough that the running total passes it.
TEST(LevelSummary, BlockSumsMatchTheSequentialSum)
{
    std::mt19937 random(107);
    // An odd length leaves a tail after the steps of eight, and 100001 squares of at most 2^30
    // stay far below 2^53.
    std::vector<std::int16_t> quiet(100001);
    for (std::int16_t& s : quiet)
        s = std::int16_t(random());
    // A full-scale sample adds 2^30, so 2^23 = 8388608 of them reach 2^53. About 8.57 million stay
    // at -32768 here and carry the sum past it, where the rounding depends on the order of the
    // additions.
    std::vector<std::int16_t> loud(10000000, -32768);
    for (std::size_t i = 0; i < loud.size(); i += 7)
        loud[i] = std::int16_t(random());
    // Short runs: every count of whole steps of eight and of tail samples, with the extremes.
    std::vector<std::vector<std::int16_t>> short_runs;
    for (std::size_t n = 1; n <= 33; ++n) {
        std::vector<std::int16_t>& run = short_runs.emplace_back(n);
        for (std::int16_t& s : run)
            s = std::int16_t(random() % 5 == 0 ? (random() % 2 ? 32767 : -32768) : std::int16_t(random()));
    }
    std::vector<const std::vector<std::int16_t>*> all = {&quiet, &loud};
    // Pointers are taken once short_runs is complete, since a growing vector may move its
    // elements.
    for (const std::vector<std::int16_t>& run : short_runs)
        all.push_back(&run);
    for (const std::vector<std::int16_t>* samples : all) {
        std::uint32_t peak = 0;
        std::uint64_t clipped = 0;
        double sum = 0.0;
        for (const std::int16_t s : *samples) {
            // Widening to 32 bits before negating gives 32768 for -32768, which an int16_t can't
            // hold.
            const std::uint32_t magnitude = s < 0 ? std::uint32_t(-std::int32_t(s)) : std::uint32_t(s);
            peak = std::max(peak, magnitude);
            clipped += (s == 32767 || s == -32768) ? 1 : 0;
            sum += double(s) * double(s);
        }
        const extract::LevelSummary level = extract::measure_peak_level(*samples);
        // The formulas are written just as the expected results need them, because the comparison
        // is exact; 1073741824 is 32768 squared.
        EXPECT_EQ(level.peak_db, 20.0 * std::log10(double(peak) / 32768.0));
        EXPECT_EQ(level.rms_db, 10.0 * std::log10((sum / double(samples->size())) / 1073741824.0));
        EXPECT_EQ(level.clipped, clipped);
        // The byte form reads the same samples, and an odd last byte is none.
        std::vector<std::uint8_t> bytes(samples->size() * 2 + 1, 0x7F);
        std::memcpy(bytes.data(), samples->data(), samples->size() * 2);
        const extract::LevelSummary from_bytes = extract::measure_peak_level_bytes(bytes);
        EXPECT_EQ(from_bytes.peak_db, level.peak_db);
        EXPECT_EQ(from_bytes.rms_db, level.rms_db);
        EXPECT_EQ(from_bytes.clipped, level.clipped);
        if (samples == &loud) {
            // Guards the test itself: with a smaller sum, the case in which additions round would
            // go unchecked.
            EXPECT_GT(sum, 9007199254740992.0) << "the loud sound passes 2^53";
        }
    }
}
