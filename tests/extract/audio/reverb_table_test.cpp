/*
 * Checks how the reverb presets and the reverb of each stage are read from the game's executable
 * image and written to audio/reverb.sexp. ReverbFixture places a table of eight stage entry
 * addresses and three preset records in a made-up image, and run hands that image to
 * write_reverb_table and catches its error output. Tests compare the written text, load it back
 * through the game's own preset lookup, and break the image to see what is refused or read as
 * zero. Changes to the image have to be made before run, which copies it to the disc.
 */
#include "extract/audio/reverb_table.h"

#include <gtest/gtest.h>

#include "audio/audio.h"
#include "audio/audio_tables.h"
#include "audio/reverb_params.h"
#include "support/test_support.h"
#include "xbe_fixture.h"

namespace {

struct ReverbFixture {
    qt_test::TempDir dir;
    GameDisc disc;
    ExtractContext context;
    FamilyManifest manifest;
    audio_xbe_test::AudioXbe xbe;
    std::string errors;

    ReverbFixture()
    {
        context.out_dir = (dir / "out").string();
        // The audio folder is made before the writer runs, so a missing reverb.sexp in a test
        // means the file was not written, not that its folder was absent.
        std::filesystem::create_directories(dir / "out/audio");
        // Four different addresses fill the eight selectors: 0x736BF stands at 0, 4 and 5, 0x73B8E
        // at 1 and 7, 0x74020 at 2 and 6, 0x742A8 at 3. The stage lines of WholeFile follow this
        // order.
        const std::uint32_t entries[8] = {0x736BF, 0x73B8E, 0x74020, 0x742A8,
                                          0x736BF, 0x736BF, 0x74020, 0x73B8E};
        for (std::uint32_t s = 0; s < 8; ++s)
            xbe.put<std::uint32_t>(0x22E840 + 4 * s, entries[s]);
        // The three records lie 48 bytes apart (0x22E8A0, 0x22E8D0, 0x22E900), the size that
        // record writes, so they touch but do not overlap.
        record(0x22E8A0, -1000, -100, 0.5f, 1.49f, 0.83f, -2602, 0.007f, 200, 0.011f, 100.0f, 100.0f,
               5000.0f);
        record(0x22E8D0, -1000, -454, 0.0f, 0.4f, 0.83f, -1646, 0.002f, 53, 0.003f, 100.0f, 100.0f, 5000.0f);
        record(0x22E900, -1000, -6000, 0.0f, 0.17f, 0.1f, -1204, 0.001f, 207, 0.002f, 100.0f, 100.0f,
               5000.0f);
    }
    // Writes twelve fields of four bytes in the order of the parameters. The parameter types
    // matter: put stores the value with the type it is given, so an int passed on as a float would
    // change the bytes.
    void record(std::uint32_t at, std::int32_t room, std::int32_t room_hf, float rolloff, float decay,
                float hf_ratio, std::int32_t reflections, float reflections_delay, std::int32_t reverb,
                float reverb_delay, float diffusion, float density, float hf_reference)
    {
        xbe.put(at + 0, room);
        xbe.put(at + 4, room_hf);
        xbe.put(at + 8, rolloff);
        xbe.put(at + 12, decay);
        xbe.put(at + 16, hf_ratio);
        xbe.put(at + 20, reflections);
        xbe.put(at + 24, reflections_delay);
        xbe.put(at + 28, reverb);
        xbe.put(at + 32, reverb_delay);
        xbe.put(at + 36, diffusion);
        xbe.put(at + 40, density);
        xbe.put(at + 44, hf_reference);
    }
    bool run()
    {
        // The image is copied here, so later edits of xbe have no effect until the next run.
        disc.xbe = xbe.image;
        // The captured text is taken right after the call, whatever its result, so errors holds
        // the messages of this run alone.
        testing::internal::CaptureStderr();
        const bool ok = extract::write_reverb_table(disc, context, manifest);
        errors = testing::internal::GetCapturedStderr();
        return ok;
    }
    std::string file() const { return qt_test::read_file(dir / "out/audio/reverb.sexp"); }
};

} // namespace

TEST(ReverbTable, WholeFile)
{
    ReverbFixture f;
    ASSERT_TRUE(f.run());
    EXPECT_EQ(f.errors, "");
    // Floats are written with up to nine significant digits, enough to get the same float back:
    // 1.49f appears as 1.49000001, while 0.5 stays short. The aqualine and off presets are
    // expected although the fixture has no records for them, because their values are not read
    // from the table.
    EXPECT_EQ(
        f.file(),
        ";; I3DL2 listener reverb per stage: written by gs_extract (tools/extract/audio), see "
        "docs/assets.md\n"
        "(reverb-preset (name city) (source \"reverb_city 0x22E8A0 (city_ambience_enter 0x736BF and "
        "stage_ambience_enter_67 0x742A8 build the same values in code)\")\n"
        "  (room -1000) (room-hf -100) (room-rolloff 0.5) (decay-time 1.49000001) (decay-hf-ratio "
        "0.829999983)\n"
        "  (reflections -2602) (reflections-delay 0.00700000022) (reverb 200) (reverb-delay 0.0109999999)\n"
        "  (diffusion 100) (density 100) (hf-reference 5000))\n"
        "(reverb-preset (name room) (source \"reverb_room 0x22E8D0\")\n"
        "  (room -1000) (room-hf -454) (room-rolloff 0) (decay-time 0.400000006) (decay-hf-ratio "
        "0.829999983)\n"
        "  (reflections -1646) (reflections-delay 0.00200000009) (reverb 53) (reverb-delay 0.00300000003)\n"
        "  (diffusion 100) (density 100) (hf-reference 5000))\n"
        "(reverb-preset (name room-2) (source \"reverb_room_2 0x22E900\")\n"
        "  (room -1000) (room-hf -6000) (room-rolloff 0) (decay-time 0.170000002) (decay-hf-ratio "
        "0.100000001)\n"
        "  (reflections -1204) (reflections-delay 0.00100000005) (reverb 207) (reverb-delay 0.00200000009)\n"
        "  (diffusion 100) (density 100) (hf-reference 5000))\n"
        "(reverb-preset (name aqualine) (source \"built in code, aqua_ambience_enter 0x74020\")\n"
        "  (room -1000) (room-hf -2500) (room-rolloff 0) (decay-time 1.49000001) (decay-hf-ratio "
        "0.209999993)\n"
        "  (reflections -2780) (reflections-delay 0.300000012) (reverb -2014) (reverb-delay 0.100000001)\n"
        "  (diffusion 27) (density 100) (hf-reference 5000))\n"
        "(reverb-preset (name off) (source \"built in code by every stage exit (city_ambience_exit "
        "0x73AD0)\")\n"
        "  (room -10000) (room-hf -10000) (room-rolloff 0) (decay-time 1) (decay-hf-ratio 1)\n"
        "  (reflections -10000) (reflections-delay 0) (reverb -10000) (reverb-delay 0)\n"
        "  (diffusion 0) (density 0) (hf-reference 5000))\n"
        "(stage-reverb (selector 0) (enter city_ambience_enter) (preset city) (exit off))\n"
        "(stage-reverb (selector 1) (enter shibuya_ambience_enter) (preset city) (exit off)\n"
        "  (area 0 room) (area 3 room) (area 2 room-2) (area 4 room-2) (area 1 city))\n"
        "(stage-reverb (selector 2) (enter aqua_ambience_enter) (preset aqualine) (exit off))\n"
        "(stage-reverb (selector 3) (enter stage_ambience_enter_67) (preset city) (exit off))\n"
        "(stage-reverb (selector 4) (enter city_ambience_enter) (preset city) (exit off))\n"
        "(stage-reverb (selector 5) (enter city_ambience_enter) (preset city) (exit off))\n"
        "(stage-reverb (selector 6) (enter aqua_ambience_enter) (preset aqualine) (exit off))\n"
        "(stage-reverb (selector 7) (enter shibuya_ambience_enter) (preset city) (exit off)\n"
        "  (area 0 room) (area 3 room) (area 2 room-2) (area 4 room-2) (area 1 city))\n");
    ASSERT_EQ(f.manifest.entries.size(), 1u);
    // The address here is that of the first record, in lower-case hex, unlike the upper-case form
    // in the source texts.
    EXPECT_EQ(f.manifest.entries[0], "(reverb (table 0x22e8a0) (file \"audio/reverb.sexp\"))");
}

TEST(ReverbTable, TheEngineFindsEveryPreset)
{
    ReverbFixture f;
    ASSERT_TRUE(f.run());
    auto audio = std::make_unique<Audio>();
    // The game looks for the list below data_dir, so it reads the file that run just wrote.
    audio->data_dir = f.context.out_dir;
    audio_load_reverb_presets(*audio);
    // The same variable is refilled by each lookup. ASSERT_TRUE stops the test when a name is not
    // found, so leftovers of the previous preset are not checked by mistake.
    ReverbParams p;
    ASSERT_TRUE(audio_find_reverb_preset(*audio, "city", p));
    EXPECT_EQ(p.room_hf, -100);
    EXPECT_EQ(p.reverb, 200);
    // Compared for exact equality, which holds because the nine digits in the file bring back the
    // same float.
    EXPECT_EQ(p.reflections_delay, 0.007f);
    ASSERT_TRUE(audio_find_reverb_preset(*audio, "room", p));
    EXPECT_EQ(p.room_hf, -454);
    EXPECT_EQ(p.decay_time, 0.4f);
    ASSERT_TRUE(audio_find_reverb_preset(*audio, "room-2", p));
    EXPECT_EQ(p.room_hf, -6000);
    ASSERT_TRUE(audio_find_reverb_preset(*audio, "aqualine", p));
    EXPECT_EQ(p.room, -1000);
    EXPECT_EQ(p.decay_hf_ratio, 0.21f);
    EXPECT_EQ(p.reverb, -2014);
    EXPECT_EQ(p.diffusion, 27.0f);
    ASSERT_TRUE(audio_find_reverb_preset(*audio, "off", p));
    EXPECT_EQ(p.room, -10000);
    EXPECT_EQ(p.decay_time, 1.0f);
    EXPECT_EQ(p.density, 0.0f);
    // An unknown name is reported by the result, not by a default preset.
    EXPECT_FALSE(audio_find_reverb_preset(*audio, "hall", p));
}

TEST(ReverbTable, UnknownSelectorWritesNothing)
{
    ReverbFixture f;
    // Overwrites the entry of selector 5, at 0x22E854. 0x73AD0 is the address that the off preset
    // names as the city's exit, so it is in the executable but is not an entry.
    f.xbe.put<std::uint32_t>(0x22E840 + 4 * 5, 0x73AD0);
    EXPECT_FALSE(f.run());
    EXPECT_EQ(f.errors, "audio: stage selector 5 enters at 0x73ad0, not a known ambience\n");
    // The good selectors 0 to 4 must leave nothing behind either: no file and no manifest line.
    EXPECT_FALSE(std::filesystem::exists(f.dir / "out/audio/reverb.sexp"));
    EXPECT_TRUE(f.manifest.entries.empty());

    ReverbFixture g;
    // Without sections no address is mapped and the table reads as zeros, so the first selector
    // already fails, with 0x0 in the message.
    g.xbe.image.sections.clear();
    EXPECT_FALSE(g.run());
    EXPECT_EQ(g.errors, "audio: stage selector 0 enters at 0x0, not a known ambience\n");
}

TEST(ReverbTable, UnmappedRecordsReadAsZero)
{
    audio_xbe_test::AudioXbe xbe;
    xbe.image.sections.clear();
    // Reading a record from an unmapped address gives zeros in all fields and no failure, so a
    // caller can't tell it from a record of zeros.
    const extract::I3dl2Listener none = extract::read_reverb_preset(xbe.image, 0x22E8A0);
    EXPECT_EQ(extract::format_reverb_preset("x", "y", none),
              "(reverb-preset (name x) (source \"y\")\n"
              "  (room 0) (room-hf 0) (room-rolloff 0) (decay-time 0) (decay-hf-ratio 0)\n"
              "  (reflections 0) (reflections-delay 0) (reverb 0) (reverb-delay 0)\n"
              "  (diffusion 0) (density 0) (hf-reference 0))\n");
}

TEST(ReverbTable, SourceIsQuoted)
{
    extract::I3dl2Listener p;
    p.room = -5;
    // Negative zero keeps its sign in the text, as "-0".
    p.hf_reference = -0.0f;
    const std::string text = extract::format_reverb_preset("hall", "a \"b\" \\ (c)\n", p);
    // Takes the text up to the first real line end. The newline in the source must be written as a
    // backslash and n; left raw, it would end this line too early and the comparison would fail.
    EXPECT_EQ(text.substr(0, text.find('\n') + 1),
              "(reverb-preset (name hall) (source \"a \\\"b\\\" \\\\ (c)\\n\")\n");
    EXPECT_NE(text.find("(room -5) "), std::string::npos);
    EXPECT_NE(text.find("(hf-reference -0))\n"), std::string::npos);
}
