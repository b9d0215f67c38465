/*
 * Checks that the 256 signed 16-bit values at 0x410318 of the executable are written as text,
 * listed in the manifest and read back unchanged by the sound engine. Tests put values into a
 * made-up executable image, and run() hands that image to the writer. The output's audio folder
 * has to exist beforehand, which the fixture sees to and one test undoes.
 */
#include "extract/audio/volume_table.h"

#include <gtest/gtest.h>

#include <sstream>

#include "audio/audio.h"
#include "audio/audio_tables.h"
#include "support/test_support.h"
#include "xbe_fixture.h"

namespace {

struct VolumeFixture {
    qt_test::TempDir dir;
    GameDisc disc;
    ExtractContext context;
    FamilyManifest manifest;
    audio_xbe_test::AudioXbe xbe;

    VolumeFixture()
    {
        context.out_dir = (dir / "out").string();
        std::filesystem::create_directories(dir / "out/audio");
    }
    bool run()
    {
        // Copied on each run, so changes a test makes to the image or its sections after
        // construction count.
        disc.xbe = xbe.image;
        return extract::write_volume_table(disc, context, manifest);
    }
};

} // namespace

TEST(VolumeTable, SixteenLinesOfSignedValues)
{
    VolumeFixture f;
    std::vector<std::int16_t> expected(256);
    // The slope gives each entry its own value, down to -10200 at 255, so a swapped or skipped
    // entry shows. The first five are then replaced by the limits of the type and values around
    // zero.
    for (int i = 0; i < 256; ++i)
        expected[std::size_t(i)] = std::int16_t(-40 * i);
    expected[0] = -10000;
    expected[1] = 0;
    expected[2] = 1;
    expected[3] = 32767;
    expected[4] = std::int16_t(-32768);
    for (int i = 0; i < 256; ++i)
        f.xbe.put<std::uint16_t>(0x410318 + 2 * i, std::uint16_t(expected[std::size_t(i)]));
    // Entry 4 is 8 bytes in, and 0x8000 is the bit pattern of -32768; read as unsigned it would
    // come out as 32768.
    f.xbe.put<std::uint16_t>(0x410318 + 8, 0x8000);
    ASSERT_TRUE(f.run());

    std::ostringstream text;
    text << ";; volume levels 0..255 to millibels: the short[256] at 0x410318 (volume_millibels 0xDD2D0), "
            "written by "
            "gs_extract (tools/extract/audio), see docs/assets.md\n(volume-millibels";
    for (int i = 0; i < 256; ++i)
        text << (i % 16 == 0 ? "\n " : "") << " " << expected[std::size_t(i)];
    text << ")\n";
    const std::string written = qt_test::read_file(f.dir / "out/audio/volume.sexp");
    EXPECT_EQ(written, text.str());
    EXPECT_NE(written.find("(volume-millibels\n  -10000 0 1 32767 -32768 -200 -240 "), std::string::npos);
    ASSERT_EQ(f.manifest.entries.size(), 1u);
    EXPECT_EQ(f.manifest.entries[0], "(volume (table 0x410318) (file \"audio/volume.sexp\"))");

    // The engine takes all 256 values, not its approximate curve.
    auto audio = std::make_unique<Audio>();
    audio->data_dir = f.context.out_dir;
    audio_load_volume_curve(*audio);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(audio->volume_curve[std::size_t(i)], expected[std::size_t(i)]) << i;

    // A second run replaces the file with the same text and doesn't add to it.
    ASSERT_TRUE(f.run());
    EXPECT_EQ(qt_test::read_file(f.dir / "out/audio/volume.sexp"), written);
}

TEST(VolumeTable, UnmappedEntriesReadAsZero)
{
    VolumeFixture f;
    // This takes away the section around the table, so its addresses belong to none. The run still
    // succeeds and writes zeros.
    f.xbe.image.sections.pop_back();
    ASSERT_TRUE(f.run());
    const std::string written = qt_test::read_file(f.dir / "out/audio/volume.sexp");
    EXPECT_NE(written.find("\n  0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0)\n"), std::string::npos);
}

TEST(VolumeTable, NoAudioFolderFails)
{
    VolumeFixture f;
    // The folder is still empty here, which this call needs in order to remove it. The writer
    // doesn't make it again but reports failure and adds no manifest entry.
    std::filesystem::remove(f.dir / "out/audio");
    EXPECT_FALSE(f.run());
    EXPECT_TRUE(f.manifest.entries.empty());
    EXPECT_FALSE(std::filesystem::exists(f.dir / "out/audio"));
}
