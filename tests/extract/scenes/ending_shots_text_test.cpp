/*
 * Checks the text made from the in-engine ending's tables: eleven shots by state, then the beep
 * list, then seven route speeds. Values are poked into a made-up executable, and the whole text is
 * compared for one filled shot among zero ones. The beep list gets its own test, since its length
 * depends on where -1 stands. The image is moved into the TablesRun only after the direct call has
 * read it.
 */
#include "extract/scenes/ending_shots_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game_tables_fixture.h"

namespace {

using namespace tables_test;

const std::string kEndingComment =
    ";; (shot STATE (length L) (fade-in T) (fade-out-at T) (capture T) (route R)\n"
    ";; (paper A FA B FB C FC FD) (script ADDRESS) (script-at FRAME)): the in-engine ending's\n"
    ";; shots, ticks and curve frames as stored; -1 none";

// The expected form of a row left all zero. It is still written, so each state from 0x8 to 0x12
// has a shot.
std::string ending_zero_shot(const char* state)
{
    return std::string("\n(shot ") + state +
           " (length 0) (fade-in 0) (fade-out-at 0) (capture 0) (route 0)\n  (paper 0 0 0 0 0 0 0) (script "
           "0x0) "
           "(script-at 0))";
}

TEST(EndingShots, ShotsInStateOrderThenBeepsAndSpeeds)
{
    XbeImage xbe = game_tables_xbe();
    // Rows are 52 bytes and the first is state 0x8, so row 2 is state 0xa.
    const std::uint32_t shot = extract::kEndingShots + 52 * 2; // state 0xa
    poke_f32(xbe, shot, 240);
    poke_f32(xbe, shot + 4, 0.5f);
    poke_f32(xbe, shot + 8, 200.25f);
    poke_f32(xbe, shot + 12, -1);
    poke_i32(xbe, shot + 16, -1);
    const std::int32_t papers[] = {3, 10, -1, 20, 7};
    for (std::uint32_t k = 0; k < 5; ++k)
        poke_i32(xbe, shot + 20 + 4 * k, papers[k]);
    // The last two paper numbers are single unsigned bytes after the five words, so 255 is written
    // as 255 and not as -1.
    poke_u8(xbe, shot + 40, 255);
    poke_u8(xbe, shot + 41, 128);
    poke_u8(xbe, shot + 42, 0xEE); // not read
    poke_u32(xbe, shot + 44, 0xD60A0C);
    poke_f32(xbe, shot + 48, 0.1f);
    for (std::uint32_t k = 0; k < 7; ++k)
        poke_f32(xbe, extract::kEndingRouteSpeeds + 4 * k, 1.5f * static_cast<float>(k));

    std::string shots;
    const char* states[] = {"0x8", "0x9", "0xa", "0xb", "0xc", "0xd", "0xe", "0xf", "0x10", "0x11", "0x12"};
    for (const char* state : states) {
        if (std::string(state) == "0xa")
            shots += "\n(shot 0xa (length 240) (fade-in 0.5) (fade-out-at 200.25) (capture -1) (route -1)\n  "
                     "(paper "
                     "3 10 -1 20 7 255 128) (script 0xd60a0c) (script-at 0.1))";
        else
            shots += ending_zero_shot(state);
    }
    // Zeros are beeps like any others: with no -1 among them the list runs to its full 32.
    std::string zeros;
    for (int k = 0; k < 32; ++k)
        zeros += " 0";
    const std::string speeds = "(route-speeds 0 1.5 3 4.5 6 7.5 9)";
    EXPECT_EQ(extract::ending_shots_text(xbe), kEndingComment + shots + "\n(beeps" + zeros + ")\n" + speeds);

    TablesRun run(std::move(xbe));
    ASSERT_TRUE(extract::write_ending_shots(run.context));
    // Both sides are cut to 200 characters, which takes in the whole header and the opening of the
    // comment; the rest was compared above.
    EXPECT_EQ(
        read_table(run, "scene_ending").substr(0, 200),
        (";; scene_ending: scene_ending_shots, scene_ending_beeps, ending_route_speeds at 0x242e90 in the "
         "retail XBE, 11 rows. Written by gs_extract (tables);\n;; see docs/tables.md.\n" +
         kEndingComment)
            .substr(0, 200));
}

TEST(EndingShots, TheBeepListKeepsItsEndMark)
{
    struct Case {
        const char* name;
        std::vector<std::int32_t> beeps;
        std::string list;
    };
    std::string counted;
    std::vector<std::int32_t> forty;
    // Forty beeps without a -1. Only 1 to 32 are expected, so 33 to 40 lie past the list and must
    // not be written.
    for (int k = 0; k < 40; ++k) {
        forty.push_back(k + 1);
        if (k < 32)
            counted += " " + std::to_string(k + 1);
    }
    // The -1 is written and ends the list: the values after it, such as 5 and 6 in the first case,
    // are left out.
    const std::vector<Case> cases = {
        {"first", {-1, 5, 6}, "(beeps -1)"},
        {"fifth", {10, 20, 30, 40, -1, 60}, "(beeps 10 20 30 40 -1)"},
        {"absent", forty, "(beeps" + counted + ")"},
    };
    for (const Case& c : cases) {
        XbeImage xbe = game_tables_xbe();
        for (std::size_t k = 0; k < c.beeps.size(); ++k)
            poke_i32(xbe, extract::kEndingBeeps + 4 * static_cast<std::uint32_t>(k), c.beeps[k]);
        const std::string text = extract::ending_shots_text(xbe);
        const std::size_t at = text.find("\n(beeps");
        ASSERT_NE(at, std::string::npos) << c.name;
        // Takes the beeps line alone: at + 1 steps over the newline that was searched for, and the
        // next newline, before the route speeds, ends it.
        EXPECT_EQ(text.substr(at + 1, text.find('\n', at + 1) - at - 1), c.list) << c.name;
    }
}

} // namespace
