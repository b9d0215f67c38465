/*
 * Checks pad calibration from the arithmetic up to the stored settings. The first tests scale raw
 * axis values, turn records into text and back, and build the keys a pad is stored under. The
 * fixture's tests then save, look up, forget and reload records: a lookup goes through the pad's
 * keys from the most specific to the bare GUID that pads of one model share. A record has to keep
 * each stick's centre strictly between its ends, or saving and loading both refuse it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/project_paths.h"
#include "brindle/settings/top_level_settings_file.h"
#include "pc/pads/pad_calibration.h"
#include "support/test_support.h"

namespace {

// The triple is centre, minimum and maximum, in that order.
struct StickCase {
    std::int32_t triple[3];
    std::int32_t raw;
    std::int32_t expected;
};

TEST(PadCalibration, StickAxisTable)
{
    // Each side of the centre is scaled by its own span and cut toward zero: (16000 - 1000) /
    // 30000 * 32767 = 16383.5 gives 16383. Past the minimum the result stops at -32768. With the
    // centre at the maximum the upper side has no span, so it gives 0 instead of dividing by zero.
    const StickCase cases[] = {
        {{0, -32768, 32767}, -32768, -32767},
        {{0, -32768, 32767}, 32767, 32767},
        {{0, -32768, 32767}, -1, 0},
        {{1000, -30000, 31000}, 1000, 0},
        {{1000, -30000, 31000}, -30000, -32767},
        {{1000, -30000, 31000}, 31000, 32767},
        {{1000, -30000, 31000}, 16000, 16383},
        {{1000, -30000, 31000}, -14500, -16383},
        {{1000, -30000, 31000}, -31000, -32768},
        {{5000, -30000, 5000}, 5000, 0},
        {{5000, -30000, 5000}, 32767, 0},
    };
    for (const StickCase& c : cases)
        EXPECT_EQ(calibrate_stick_axis(c.triple, c.raw), c.expected) << c.triple[0] << " " << c.raw;
}

TEST(PadCalibration, TriggerTable)
{
    PadCalibration record;
    record.values[12] = 1000;  // left rest
    record.values[14] = 31000; // left full
    record.values[13] = 500;   // right rest
    record.values[15] = 500;   // right full
    // Below the rest gives 0, halfway between 1000 and 31000 gives 16383, and past full stays at
    // 32767.
    const std::int32_t left[][2] = {{0, 0}, {1000, 0}, {16000, 16383}, {32767, 32767}};
    for (const auto& c : left)
        EXPECT_EQ(calibrate_trigger(record, 0, c[0]), c[1]) << c[0];
    // Rest and full are equal here, so there is no span to scale by and the raw value comes back
    // unchanged.
    EXPECT_EQ(calibrate_trigger(record, 1, 12345), 12345);
}

PadCalibration sample_record()
{
    PadCalibration record;
    // Four stick triples, then both trigger rests (100, 200), then both full values (30000,
    // 31000).
    record.values = {10, -30000, 31000, -20, -32000, 32000, 0, -100, 100, 5, -5, 50, 100, 200, 30000, 31000};
    return record;
}

TEST(PadCalibration, TextKeepsTriggersPairByPair)
{
    // The text puts each trigger's rest next to its full value, 100 30000 200 31000, while the
    // record holds 100 200 30000 31000. Parsing has to undo that swap.
    EXPECT_EQ(pad_calibration_text(sample_record()),
              "10 -30000 31000 -20 -32000 32000 0 -100 100 5 -5 50 100 30000 200 31000");
    EXPECT_EQ(parse_pad_calibration(pad_calibration_text(sample_record())), sample_record());
}

TEST(PadCalibration, ParseTable)
{
    const std::string good = "10 -30000 31000 -20 -32000 32000 0 -100 100 5 -5 50 100 30000 200 31000";
    EXPECT_TRUE(parse_pad_calibration(good).has_value());
    // Sixteen numbers are needed, and what follows them is ignored; fifteen are too few.
    EXPECT_TRUE(parse_pad_calibration(good + " and more").has_value());
    EXPECT_FALSE(parse_pad_calibration("10 -30000 31000 -20 -32000 32000 0 -100 100 5 -5 50 100 30000 200"));
    // Left x minimum equal to its centre.
    EXPECT_FALSE(
        parse_pad_calibration("10 10 31000 -20 -32000 32000 0 -100 100 5 -5 50 100 30000 200 31000"));
    // Left trigger full below its rest.
    EXPECT_FALSE(
        parse_pad_calibration("10 -30000 31000 -20 -32000 32000 0 -100 100 5 -5 50 100 50 200 31000"));
}

TEST(PadCalibration, IdentityCandidates)
{
    const std::string g = "03000000de280000ff11000001000000";
    EXPECT_EQ(key_safe_text("AB:12 cd"), "AB_12_cd");
    // Replacement goes byte by byte: the accented letter is two bytes in UTF-8 and becomes two
    // underscores. Dash and dot are kept.
    EXPECT_EQ(key_safe_text("a\xc3\xa9-."), "a__-.");
    // A serial number shuts out the path; the path is used just when the serial is empty. The bare
    // GUID comes last.
    EXPECT_EQ(pad_identity_candidates(g, "AB:12 cd", "/dev/x"),
              (std::vector<std::string>{g + ".serial.AB_12_cd", g}));
    EXPECT_EQ(pad_identity_candidates(g, "", "/dev/input/event5"),
              (std::vector<std::string>{g + ".path._dev_input_event5", g}));
    EXPECT_EQ(pad_identity_candidates(g, "", ""), (std::vector<std::string>{g}));
}

// Shared by all three pads of the fixture, so that records can meet under the bare GUID.
const std::string kGuid = "0300000000000000aaaa000000000000";
const std::string kPrefix = "gravelstorm.input.calibration.";

// A started framework on an empty data folder and a store whose pads' identities are known.
class CalibrationStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        BrindleStartConfig config;
        config.data_dir = (dir_ / "data").string();
        configure_project_paths(config);
        brindle_create(&handle_);
        brindle_start(&handle_, config);
        known_pads(store_);
    }
    // The project paths are set without a handle and outlive the test, so they are put back to
    // their defaults.
    void TearDown() override { configure_project_paths(BrindleStartConfig{}); }

    // Fills the cache by hand, so no test needs a real device: pads 1 and 2 are told apart by
    // path, pad 3 by its serial number.
    static void known_pads(PadCalibrationStore& store)
    {
        store.identity_cache[1] = pad_identity_candidates(kGuid, "", "/dev/a");
        store.identity_cache[2] = pad_identity_candidates(kGuid, "", "/dev/b");
        store.identity_cache[3] = pad_identity_candidates(kGuid, "SN1", "");
    }
    // Reads the settings afresh instead of asking the store, so it shows what saving really left
    // behind. The keys are sorted to make the comparison independent of the order of entries.
    std::vector<std::string> stored_keys() const
    {
        std::vector<std::string> keys;
        const SettingsStore stored = read_top_level_settings();
        for (const auto& [key, value] : stored.entries()) {
            if (key.starts_with(kPrefix))
                keys.push_back(key.substr(kPrefix.size()));
        }
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    qt_test::TempDir dir_;
    BrindleHandle handle_;
    PadCalibrationStore store_;
};

TEST_F(CalibrationStore, PathPadWritesOwnAndSharedKeys)
{
    ASSERT_TRUE(save_pad_calibration(store_, handle_, 1, sample_record()));
    EXPECT_EQ(stored_keys(), (std::vector<std::string>{kGuid, kGuid + ".path._dev_a"}));
    // Pad 2 has no entry under its own path yet, so it gets pad 1's record through the shared GUID
    // key.
    const PadCalibration* other = pad_calibration_for(store_, 2);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(*other, sample_record());

    PadCalibrationStore reloaded;
    load_pad_calibration(reloaded, handle_);
    EXPECT_EQ(reloaded.calibrations, store_.calibrations);
    EXPECT_TRUE(reloaded.identity_cache.empty());
}

TEST_F(CalibrationStore, SerialPadWritesOneKeyAndItsOwnWins)
{
    PadCalibration shared = sample_record();
    // 20 in place of 10, so that a mix-up of the two records shows.
    shared.values[0] = 20;
    ASSERT_TRUE(save_pad_calibration(store_, handle_, 1, shared));
    ASSERT_TRUE(save_pad_calibration(store_, handle_, 3, sample_record()));
    EXPECT_EQ(stored_keys(),
              (std::vector<std::string>{kGuid, kGuid + ".path._dev_a", kGuid + ".serial.SN1"}));
    EXPECT_EQ(*pad_calibration_for(store_, 3), sample_record());
    // The serial pad wrote its own key alone; had it written the bare GUID as well, pad 2 would
    // now read the wrong record.
    EXPECT_EQ(*pad_calibration_for(store_, 2), shared);
}

// Forgetting removes every key of the pad, the bare-GUID one too, whoever wrote it last:
// the reset pad then reads raw, and the other pad keeps its own entry.
TEST_F(CalibrationStore, ForgettingRemovesEveryCandidateKey)
{
    PadCalibration first = sample_record();
    first.values[0] = 20;
    ASSERT_TRUE(save_pad_calibration(store_, handle_, 1, first));
    ASSERT_TRUE(save_pad_calibration(store_, handle_, 2, sample_record()));
    // An empty record means forget. The GUID entry now holds pad 2's record, written last, and
    // must go all the same; otherwise pad 1 would pick it up again.
    ASSERT_TRUE(save_pad_calibration(store_, handle_, 1, std::nullopt));
    EXPECT_EQ(stored_keys(), (std::vector<std::string>{kGuid + ".path._dev_b"}));
    EXPECT_EQ(pad_calibration_for(store_, 1), nullptr);
    ASSERT_NE(pad_calibration_for(store_, 2), nullptr);
    EXPECT_EQ(*pad_calibration_for(store_, 2), sample_record());
    ASSERT_TRUE(save_pad_calibration(store_, handle_, 2, std::nullopt));
    EXPECT_TRUE(stored_keys().empty());
}

TEST_F(CalibrationStore, RecordLoadingWouldRefuseIsNotSaved)
{
    PadCalibration flat = sample_record();
    flat.values[0] = flat.values[2]; // left x centre at its maximum
    // The refusal must come before anything is changed, so both the store in memory and the saved
    // settings stay empty.
    EXPECT_FALSE(save_pad_calibration(store_, handle_, 1, flat));
    EXPECT_TRUE(store_.calibrations.empty());
    EXPECT_TRUE(stored_keys().empty());
}

TEST_F(CalibrationStore, LoadSkipsBadSettingsAndEmptyStoreBuildsNoIdentity)
{
    // Written straight into the settings, past the checks that saving makes: one text with too few
    // numbers and one value that isn't text.
    SettingsStore& settings = brindle_context(handle_).settings.top_level;
    settings.set_string(kPrefix + "short", "1 2 3");
    settings.set_int(kPrefix + "number", 5);
    settings.set_string(kPrefix + "good", pad_calibration_text(sample_record()));
    load_pad_calibration(store_, handle_);
    ASSERT_EQ(store_.calibrations.size(), 1u);
    EXPECT_EQ(store_.calibrations.at("good"), sample_record());

    settings.remove(kPrefix + "good");
    // Loading replaces what the store held, so the removed entry is gone, and so are the
    // identities that SetUp filled in. With no records left, the lookup of pad 77 must return
    // before it builds an identity for it.
    load_pad_calibration(store_, handle_);
    EXPECT_EQ(pad_calibration_for(store_, 77), nullptr);
    EXPECT_TRUE(store_.identity_cache.empty());
}

} // namespace
