/*
 * Runs the texture extractor over small made-up discs and checks what a user would see: the
 * result, the summary and error text, the progress counter, the manifest records and the PNG files
 * on disk. Each test fills and opens a FamilyDisc first, because opening it is what sets the
 * output folder that the context then copies. Every run goes through run_textures, which hands
 * back the captured output. The first test also sends the written pictures through outside
 * programs, so the pixels aren't judged by the extractor's own code.
 */
#include "extract/families.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "extract/textures/texture_family_disc.h"
#include "setup/extract_progress.h"

namespace {

using texfamily_test::FamilyDisc;
using texfamily_test::FamilyRun;

// Runs the command through the shell and returns its standard output. If popen fails, the pipe is
// null, the loop ends at once and the result is an empty string. The exit status is dropped, so a
// failed command shows only as text that differs from what the test expects.
std::string textures_command_output(const std::string& command)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    char buffer[256];
    for (std::size_t got; pipe && (got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) {
        out.append(buffer, got);
    }
    return out;
}

bool textures_ends_with(const std::string& text, const std::string& end)
{
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // its ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(ExtractTextures, WritesEverySetWithItsRecord)
{
    FamilyDisc f;
    texfamily_test::fill_family_disc(f);
    ExtractProgress progress;
    ExtractContext context;
    context.out_dir = f.out_dir;
    context.progress = &progress;
    FamilyManifest manifest;
    const FamilyRun run = texfamily_test::run_textures(f, context, manifest);
    ASSERT_TRUE(run.result) << run.err;
    EXPECT_EQ(run.out, "textures: 3 sets, 4 pictures, 2 sets unread\n");
    EXPECT_EQ(run.err, "textures: asset 3: unreadable\n"
                       "textures: asset 4: texture 0 has format 0x12, not read\n");
    // The disc has six assets and five are of kind 3. Asset 1 is of another kind and isn't
    // counted, while the two unread sets are.
    EXPECT_EQ(progress.done.load(), 5);
    char fifth[32];
    // The offset of asset 5 depends on the size of everything stored before it, so it comes from
    // the asset record and not from a fixed number.
    std::snprintf(fifth, sizeof fifth, "tex+0x%x", unsigned(f.disc.assets[5].offset));
    // Only asset 0 has exactly two values, and only its record has slots. Asset 2 has no values
    // and asset 5 has three, and both records go without. A contained set is named by its
    // container and offset, a loose one by its path with forward slashes and no drive.
    const std::vector<std::string> expected = {
        "(texture-set (asset 0) (source \"tex+0x0\") (slots 10 2) (dir \"textures/0000_tex\")\n"
        "  (texture (index 0) (file \"00.png\") (size 4 4) (format DXT1) (disc-levels 3))\n"
        "  (texture (index 1) (file \"01.png\") (size 8 4) (format DXT5) (disc-levels 0)))",
        "(texture-set (asset 2) (source \"media/tex/b.tex\") (dir \"textures/0002_b\")\n"
        "  (texture (index 0) (file \"00.png\") (size 2 2) (format P8) (disc-levels 1)))",
        "(texture-set (asset 5) (source \"" + std::string(fifth) +
            "\") (dir \"textures/0005_tex\")\n"
            "  (texture (index 0) (file \"00.png\") (size 2 2) (format P8) (disc-levels 1)))",
    };
    EXPECT_EQ(manifest.entries, expected);

    // Size and channels as ImageMagick reads them; pixels as Pillow reads them, against the model.
    const std::string data = f.out_dir + "/textures/";
    EXPECT_EQ(textures_command_output("identify -format '%w %h %[channels]\\n' '" + data +
                                      "0000_tex/00.png' '" + data + "0000_tex/01.png' '" + data +
                                      "0002_b/00.png'"),
              "4 4 srgba\n8 4 srgba\n2 2 srgba\n");
    for (const auto& [asset, folder] :
         {std::pair{0, "0000_tex"}, std::pair{2, "0002_b"}, std::pair{5, "0005_tex"}}) {
        // The stored bytes are indexed by asset number, so the model gets the same set that the
        // extractor read for this folder.
        const std::filesystem::path set = f.dir / ("set_" + std::to_string(asset) + ".bin");
        qt_test::write_file(set, texfamily_test::bytes_text(f.stored[std::size_t(asset)]));
        EXPECT_EQ(textures_command_output(std::string("'") + QT_SYSTEM_PYTHON3 + "' '" +
                                          QT_TEXTURE_SET_MODEL + "' check-pngs '" + set.string() + "' '" +
                                          data + folder + "'"),
                  "ok\n")
            << folder;
    }
    // An unread set must not leave even an empty folder behind.
    EXPECT_FALSE(std::filesystem::exists(data + "0003_tex"));
    EXPECT_FALSE(std::filesystem::exists(data + "0004_tex"));
}

TEST(ExtractTextures, WithoutAProgressRecordNothingIsCountedAndAllIsRead)
{
    FamilyDisc f;
    texfamily_test::fill_family_disc(f);
    // The context gets no progress record here. The run must manage without one and still reach
    // every set.
    ExtractContext context;
    context.out_dir = f.out_dir;
    FamilyManifest manifest;
    const FamilyRun run = texfamily_test::run_textures(f, context, manifest);
    EXPECT_TRUE(run.result);
    EXPECT_EQ(run.out, "textures: 3 sets, 4 pictures, 2 sets unread\n");
    EXPECT_EQ(manifest.entries.size(), 3u);
}

TEST(ExtractTextures, TheCounterRisesForEverySetAskedOrNot)
{
    FamilyDisc f;
    texfamily_test::fill_family_disc(f);
    ExtractProgress progress;
    ExtractContext context;
    context.out_dir = f.out_dir;
    context.progress = &progress;
    // Asset 1 exists but isn't a texture set, so the filter leaves nothing to read. The unread
    // sets 3 and 4 aren't reported either, since a set that wasn't asked for isn't opened.
    context.asset_filter = {1};
    FamilyManifest manifest;
    const FamilyRun none = texfamily_test::run_textures(f, context, manifest);
    EXPECT_TRUE(none.result);
    EXPECT_EQ(none.out, "textures: 0 sets, 0 pictures, 0 sets unread\n");
    EXPECT_EQ(progress.done.load(), 5);
    EXPECT_TRUE(manifest.entries.empty());
    EXPECT_FALSE(std::filesystem::exists(f.out_dir + "/textures"));

    context.asset_filter = {2};
    // The counter adds up over runs, so without this reset the second run would end at 10. The
    // manifest can be used again as it is, because the first run left it empty.
    progress.done = 0;
    const FamilyRun one = texfamily_test::run_textures(f, context, manifest);
    EXPECT_EQ(one.out, "textures: 1 sets, 1 pictures, 0 sets unread\n");
    EXPECT_EQ(progress.done.load(), 5);
    ASSERT_EQ(manifest.entries.size(), 1u);
    // A search from the end that may only start at position 0 is a test for a prefix.
    EXPECT_EQ(manifest.entries[0].rfind("(texture-set (asset 2) ", 0), 0u);
}

TEST(ExtractTextures, ACancelOnlyCountsTheRest)
{
    FamilyDisc f;
    texfamily_test::fill_family_disc(f);
    ExtractProgress progress;
    // The cancel is raised before the run starts. The run still succeeds, counts all five sets and
    // reads none, so the errors of assets 3 and 4 don't appear.
    progress.cancel = true;
    ExtractContext context;
    context.out_dir = f.out_dir;
    context.progress = &progress;
    FamilyManifest manifest;
    const FamilyRun run = texfamily_test::run_textures(f, context, manifest);
    EXPECT_TRUE(run.result);
    EXPECT_EQ(run.out, "textures: 0 sets, 0 pictures, 0 sets unread\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(progress.done.load(), 5);
    EXPECT_TRUE(manifest.entries.empty());
    EXPECT_FALSE(std::filesystem::exists(f.out_dir + "/textures"));
}

TEST(ExtractTextures, PicturesPastNinetyNineTakeThreeDigits)
{
    FamilyDisc f;
    // With 120 pictures the indices run from 0 to 119. Names are padded to two digits and simply
    // grow to three from index 100, so the first stays 00.png in a large set too.
    f.contained(3, texfamily_test::texture_set_of_dots(120), {});
    f.open();
    ExtractContext context;
    context.out_dir = f.out_dir;
    FamilyManifest manifest;
    const FamilyRun run = texfamily_test::run_textures(f, context, manifest);
    ASSERT_TRUE(run.result) << run.err;
    EXPECT_EQ(run.out, "textures: 1 sets, 120 pictures, 0 sets unread\n");
    for (const char* name : {"00.png", "09.png", "10.png", "99.png", "100.png", "119.png"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(f.out_dir + "/textures/0000_tex/" + name)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(f.out_dir + "/textures/0000_tex/000.png"));
    EXPECT_FALSE(std::filesystem::exists(f.out_dir + "/textures/0000_tex/120.png"));
    ASSERT_EQ(manifest.entries.size(), 1u);
    const std::string& record = manifest.entries[0];
    EXPECT_NE(record.find("\n  (texture (index 9) (file \"09.png\") (size 1 1)"), std::string::npos);
    EXPECT_NE(record.find("\n  (texture (index 100) (file \"100.png\") (size 1 1)"), std::string::npos);
    // The last of the three closing brackets ends the whole set, so this also shows that no
    // texture follows index 119.
    EXPECT_TRUE(textures_ends_with(
        record, "\n  (texture (index 119) (file \"119.png\") (size 1 1) (format DXT1) (disc-levels 0)))"));
}

TEST(ExtractTextures, AnUnwritablePictureEndsTheFamily)
{
    FamilyDisc f;
    texfamily_test::fill_family_disc(f);
    // A folder where the second picture goes: the write fails whoever runs the test.
    std::filesystem::create_directories(f.out_dir + "/textures/0000_tex/01.png");
    ExtractContext context;
    context.out_dir = f.out_dir;
    FamilyManifest manifest;
    const FamilyRun run = texfamily_test::run_textures(f, context, manifest);
    EXPECT_FALSE(run.result);
    // A failed write ends the run without a summary. The picture written before it stays on disk,
    // but its set gets no record, and asset 2 is never reached.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "textures: can't write textures/0000_tex/01.png\n");
    EXPECT_TRUE(manifest.entries.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(f.out_dir + "/textures/0000_tex/00.png"));
    EXPECT_FALSE(std::filesystem::exists(f.out_dir + "/textures/0002_b"));
}

TEST(ExtractTextures, RefusesANameThatWouldLeaveItsFolder)
{
    FamilyDisc f;
    // The catalogue path climbs out of its folder with "..", while the file itself lies at a plain
    // place on the disc. The refusal therefore rests on the name in the catalogue. It counts as
    // one unread set, and the run goes on to asset 1.
    f.loose(3, "d:\\x/../../evil.tex", "x/evil.tex", texfamily_test::texture_set_b());
    f.contained(3, texfamily_test::texture_set_b(), {});
    f.open();
    ExtractProgress progress;
    ExtractContext context;
    context.out_dir = f.out_dir;
    context.progress = &progress;
    FamilyManifest manifest;
    const FamilyRun run = texfamily_test::run_textures(f, context, manifest);
    EXPECT_TRUE(run.result);
    EXPECT_EQ(run.err, "textures: asset 0: not a plain file name\n");
    EXPECT_EQ(run.out, "textures: 1 sets, 1 pictures, 1 sets unread\n");
    EXPECT_EQ(progress.done.load(), 2);
    ASSERT_EQ(manifest.entries.size(), 1u);
    EXPECT_EQ(manifest.entries[0].rfind("(texture-set (asset 1) ", 0), 0u);
    // Both the folder above the output and the output folder itself are checked for a stray
    // result.
    EXPECT_FALSE(std::filesystem::exists(f.dir / "evil"));
    EXPECT_FALSE(std::filesystem::exists(f.out_dir + "/evil"));
}

} // namespace
