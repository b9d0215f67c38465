/*
 * Writes small manifest and image list texts into a temporary data folder, reads them with
 * read_cook_manifest and read_ui_image_list, and checks the records that come out. Manifest
 * records are mostly compared through dump, which turns a whole CookManifest into text, so an
 * unexpected extra record fails a case as surely as a missing one. Separate tests cover slot
 * ranges with their stderr message, the record forms of the extractor, and files that are missing
 * or don't parse. The readers find their files through CookOptions::data_folder, so it must be set
 * before each read.
 */
#include "cook/readers/cook_manifest_reader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cook/readers/ui_image_list.h"
#include "support/test_support.h"

namespace {

// One line per record, so a case states everything the readers took.
std::string dump(const CookManifest& m)
{
    // The output is grouped by kind, not by place in the manifest: assets, layouts, timelines,
    // tables, texts, the font, then nav graphs. Expected strings must use that order, though
    // within one kind the records keep the order of the manifest. A table line written before a
    // ui-layouts line is therefore expected after it.
    std::string out;
    for (const ManifestAsset& a : m.assets) {
        out += "asset " + std::to_string(a.asset) + " " + a.kind + " file=" + a.file + " name=" + a.name +
               " slots=" + std::to_string(a.first_slot) + "," + std::to_string(a.slot_count) +
               " set=" + std::to_string(a.texture_set) + "\n";
        for (const CookPlanTexture& t : a.textures) {
            out += "  texture " + t.name + " " + t.source_format + " " + std::to_string(t.width) + "x" +
                   std::to_string(t.height) + "\n";
        }
    }
    const std::pair<const char*, const std::vector<std::string>*> lists[] = {
        {"layout", &m.ui_layouts}, {"timeline", &m.ui_timelines}, {"table", &m.tables}, {"text", &m.texts}};
    for (const auto& [word, list] : lists) {
        for (const std::string& file : *list) {
            out += std::string(word) + " " + file + "\n";
        }
    }
    // A font with neither file nor map prints nothing, so it looks the same as no font line at
    // all.
    if (!m.font_file.empty() || !m.font_map.empty()) {
        out += "font " + m.font_file + " map=" + m.font_map + "\n";
    }
    for (const NavGraphEntry& n : m.nav_graphs) {
        out += "nav " + n.file + " selectors";
        for (const std::int32_t s : n.selectors) {
            out += " " + std::to_string(s);
        }
        out += "\n";
    }
    return out;
}

bool read_manifest_text(const std::string& text, CookManifest& manifest, std::string& error)
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "manifest.sexp", text);
    CookOptions options;
    // The reader adds /manifest.sexp to this folder itself, so the name written above must match.
    options.data_folder = dir.path().string();
    return read_cook_manifest(options, manifest, error);
}

// Covers which lines give a record and what absent fields become. Here an asset line gives none
// without its file, or for a texture-set its dir, while list lines such as (ui-timeline) are kept
// with an empty file, and a nav-graph is kept even without an asset. Absent values show as slots
// -1,0, set -1 and size -1x-1. A later font line replaces the earlier one whole: font2.png doesn't
// inherit the first line's map.
TEST(CookManifest, LinesBecomeRecords)
{
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    // The name comes from source: the part after the last /, without its +offset and extension, in
    // lower case, with spaces and hyphens as underscores. Media/binlink/Arm03.bin+0x40 gives
    // arm03, My Body-01.xbm gives my_body_01, and a source ending in / gives an empty name. Slots
    // need two values: 7 alone leaves -1,0, and of 7 3 9 the 9 is ignored. A selector that isn't a
    // number counts as 0, so 3 west becomes 3 0.
    const Case cases[] = {
        {"an asset line without file, a texture set without dir",
         "(model-set (asset 4) (source \"a.bin\"))\n"
         "(texture-set (asset 5) (source \"b\")\n  (texture (index 0) (file \"00.png\") (size 4 4) (format "
         "DXT1)))\n"
         "(motion-set (file \"motion/m.sexp\"))\n"
         "(collision-grid (asset 6) (file \"collision/c.sexp\"))\n",
         "asset 6 collision-grid file=collision/c.sexp name= slots=-1,0 set=-1\n"},
        {"slots with one value and with three",
         "(model-set (asset 1) (file \"m1\") (slots 7))\n(model-set (asset 2) (file \"m2\") (slots 7 3 9))\n",
         "asset 1 model-set file=m1 name= slots=-1,0 set=-1\nasset 2 model-set file=m2 name= slots=7,3 "
         "set=-1\n"},
        {"a source with + and one ending in /",
         "(model-set (asset 1) (file \"f\") (source \"Media/binlink/Arm03.bin+0x40\"))\n"
         "(model-set (asset 2) (file \"f\") (source \"Media/stages/\"))\n",
         "asset 1 model-set file=f name=arm03 slots=-1,0 set=-1\nasset 2 model-set file=f name= slots=-1,0 "
         "set=-1\n"},
        {"a source of a spaced, hyphenated name with an extension",
         "(model-set (asset 3) (file \"f\") (source \"D:\\\\Media\\\\x/My Body-01.xbm\") (texture-set 12))\n",
         "asset 3 model-set file=f name=my_body_01 slots=-1,0 set=12\n"},
        {"texture lines without file and without size",
         "(texture-set (asset 9) (source \"t\") (dir \"textures/0009_t\")\n"
         "  (texture (index 0) (size 8 16) (format DXT5))\n"
         "  (texture (index 1) (file \"01.png\") (format P8))\n  (other (file \"x\")) loose)\n",
         "asset 9 texture-set file=textures/0009_t name=t slots=-1,0 set=-1\n"
         "  texture textures/0009_t/ DXT5 8x16\n  texture textures/0009_t/01.png P8 -1x-1\n"},
        {"two font lines, the second without map",
         "(font (file \"ui/font.png\") (map \"ui/font.sexp\"))\n(font (file \"ui/font2.png\"))\n",
         "font ui/font2.png map=\n"},
        {"list lines, empty files kept, unknown heads ignored",
         "(table (file \"tables/a.sexp\"))\n(ui-layouts (file \"ui/layouts/t.sexp\"))\n(ui-timeline)\n"
         "(scripts (file \"s\"))\n(text-lines (file \"l\"))\n(text-strings (file \"t\"))\n(sound (file "
         "\"x\"))\n"
         "atom\n",
         "layout ui/layouts/t.sexp\ntimeline \ntable tables/a.sexp\ntext s\ntext l\ntext t\n"},
        {"a nav-graph line whose selectors hold a word",
         "(nav-graph (asset 3) (file \"nav/a.sexp\") (selectors 3 west))\n(nav-graph (file "
         "\"nav/b.sexp\"))\n",
         "nav nav/a.sexp selectors 3 0\nnav nav/b.sexp selectors\n"},
        {"an empty manifest", "; nothing\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CookManifest manifest;
        std::string error;
        ASSERT_TRUE(read_manifest_text(c.text, manifest, error)) << error;
        EXPECT_EQ(dump(manifest), c.expected);
    }
}

TEST(CookManifest, SlotCountsNoSetHoldsAreDropped)
{
    struct Case {
        const char* slots;
        const char* taken; // first,count as read
        bool refused;
    };
    // 4096 is the largest count taken and 4097 the first refused. The pair 2147483000 1000 has a
    // permitted count, but its sum, 2147484000, is 353 above the largest 32-bit signed value, so
    // the range is refused as well.
    const Case cases[] = {
        {"0 2147483647", "-1,0", true},    {"5 -1", "-1,0", true},
        {"0 4097", "-1,0", true},          {"0 4096", "0,4096", false},
        {"2147483000 1000", "-1,0", true}, {"518 1", "518,1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slots);
        qt_test::TempDir dir;
        // The dir matters here: a texture-set without one gives no record, and there would be no
        // slots to look at.
        qt_test::write_file(dir / "manifest.sexp",
                            std::string("(texture-set (asset 7) (slots ") + c.slots +
                                ") (dir \"textures/t\")\n  (texture (file \"00.png\")))");
        CookOptions options;
        options.data_folder = dir.path().string();
        CookManifest manifest;
        std::string error;
        testing::internal::CaptureStderr();
        // Refused slots don't fail the read. The asset stays in the list with slots -1,0, and the
        // refusal shows only on stderr.
        ASSERT_TRUE(read_cook_manifest(options, manifest, error)) << error;
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(manifest.assets.size(), 1u);
        const ManifestAsset& a = manifest.assets[0];
        EXPECT_EQ(std::to_string(a.first_slot) + "," + std::to_string(a.slot_count), c.taken);
        // The message quotes the slots as written, not the -1,0 that replaces them. Accepted slots
        // must print nothing.
        EXPECT_EQ(said, c.refused ? "cook: " + dir.path().string() + "/manifest.sexp: asset 7: slots " +
                                        c.slots + " refused (a set holds at most 4096)\n"
                                  : "");
    }
}

// The records as the texture, collision and route-graph families print them.
TEST(CookManifest, ExtractedRecordForms)
{
    // Fields that the records don't hold, such as disc-levels, triangles, floor and nodes, must be
    // passed over without harm. The source of asset 13 separates its folder with a backslash,
    // which doesn't end the folder part as / does, so the name is media_x and not x. An empty
    // selectors list reads the same as an absent one.
    const std::string text =
        ";; textures: written by gs_extract (tools/extract), see docs/assets\n"
        "(texture-set (asset 12) (source \"stage01+0x1a0\") (slots 3 4) (dir \"textures/0012_stage01\")\n"
        "  (texture (index 0) (file \"00.png\") (size 256 128) (format DXT1) (disc-levels 9))\n"
        "  (texture (index 1) (file \"01.png\") (size 64 64) (format A8R8G8B8) (disc-levels 1)))\n"
        "(texture-set (asset 13) (source \"Media\\\\x.bin\") (dir \"textures/0013_x\")\n"
        "  (texture (index 0) (file \"00.png\") (size 2 2) (format P8) (disc-levels 1)))\n"
        "(collision-grid (asset 40) (source \"stage01+0x8000\") (triangles 3) (floor 1) (file "
        "\"collision/0040_stage01.sexp\"))\n"
        "(nav-graph (asset 77) (source \"nav01+0x0\") (nodes 5) (selectors 2 3) (file "
        "\"nav/0077_nav01.sexp\"))\n"
        "(nav-graph (asset 78) (source \"nav02+0x0\") (nodes 1) (selectors) (file "
        "\"nav/0078_nav02.sexp\"))\n";
    CookManifest manifest;
    std::string error;
    ASSERT_TRUE(read_manifest_text(text, manifest, error)) << error;
    EXPECT_EQ(dump(manifest),
              "asset 12 texture-set file=textures/0012_stage01 name=stage01 slots=3,4 set=-1\n"
              "  texture textures/0012_stage01/00.png DXT1 256x128\n"
              "  texture textures/0012_stage01/01.png A8R8G8B8 64x64\n"
              "asset 13 texture-set file=textures/0013_x name=media_x slots=-1,0 set=-1\n"
              "  texture textures/0013_x/00.png P8 2x2\n"
              "asset 40 collision-grid file=collision/0040_stage01.sexp name=stage01 slots=-1,0 "
              "set=-1\n"
              "nav nav/0077_nav01.sexp selectors 2 3\nnav nav/0078_nav02.sexp selectors\n");
}

TEST(CookManifest, MissingOrBrokenManifest)
{
    qt_test::TempDir dir;
    CookOptions options;
    options.data_folder = dir.path().string();
    CookManifest manifest;
    std::string error;
    EXPECT_FALSE(read_cook_manifest(options, manifest, error));
    EXPECT_EQ(error,
              "can't open " + options.data_folder + "/manifest.sexp: run gs_extract first (docs/assets)");
    // The outer parenthesis is left open, so the file opens but doesn't parse.
    qt_test::write_file(dir / "manifest.sexp", "(table (file \"a\")\n");
    // Clearing the text keeps the first failure's message from being taken for the second's.
    error.clear();
    EXPECT_FALSE(read_cook_manifest(options, manifest, error));
    // Only the start and end of the message are fixed; the parser's own words in between may
    // change without breaking the test.
    EXPECT_EQ(error.rfind("can't parse " + options.data_folder + "/manifest.sexp: ", 0), 0u) << error;
    EXPECT_TRUE(error.ends_with(": run gs_extract first (docs/assets)")) << error;
}

TEST(UiImageList, StandardAndScreenImages)
{
    qt_test::TempDir dir;
    CookOptions options;
    options.data_folder = dir.path().string();
    std::vector<UiImageEntry> images;
    std::string error;
    ASSERT_FALSE(read_ui_image_list(options, images, error));
    EXPECT_EQ(error, "can't open " + options.data_folder + "/ui/images.sexp");
    // Two of the five entries count. A standard-image without a file is dropped, picture is an
    // unknown head, and "image" in quotes is a string, which doesn't match the bare word image.
    qt_test::write_file(dir / "ui/images.sexp",
                        ";; ui images\n"
                        "(standard-image (screens title))\n"
                        "(standard-image (file \"common/cursor.png\") (screens title shop))\n"
                        "(image (file \"garage/bg.png\"))\n"
                        "(\"image\" (file \"quoted/head.png\"))\n"
                        "(picture (file \"other.png\"))\n");
    error.clear();
    ASSERT_TRUE(read_ui_image_list(options, images, error)) << error;
    // The vector already went through the failed read above, so this also shows that the failure
    // left no entries behind in the result.
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].file, "common/cursor.png");
    EXPECT_TRUE(images[0].standard);
    EXPECT_EQ(images[0].screens, (std::vector<std::string>{"title", "shop"}));
    EXPECT_EQ(images[1].file, "garage/bg.png");
    EXPECT_FALSE(images[1].standard);
    EXPECT_TRUE(images[1].screens.empty());
}

} // namespace
