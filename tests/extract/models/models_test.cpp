/*
 * Runs the models family over a small game folder built by FamilyDisc and checks what it prints,
 * counts, writes and adds to the manifest. The fixture writes the files, opens the source, lists
 * the assets and pokes role tables into a one-section executable image; the extractor takes each
 * set's folder and preview paint from those tables. family_run wraps one extraction and
 * kFamilyLines holds the manifest lines expected from a full one. Further tests cover asked ids,
 * cancelling, a failed write and a comma locale, and feed the output to the cook and to outside
 * validators.
 */
#include "extract/models/models.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "cook/readers/cook_manifest_reader.h"
#include "cook/readers/model_cook.h"
#include "extract/families.h"
#include "gltf_test_files.h"
#include "model_set_bytes.h"
#include "packs/cooked_model_set.h"
#include "setup/rgba_png.h"
#include "support/comma_decimal_locale.h"
#include "support/test_support.h"

namespace {

// The image has one section, stored from byte 0, so an address minus this start is its offset in
// xbe.bytes. The section ends at 0x260000, above the highest table entry used, 0x25AD24.
constexpr std::uint32_t kFamilySection = 0x220000;
constexpr std::uint32_t kFamilySectionSize = 0x40000;
constexpr std::uint32_t kFamilyPaintLists = 0x230000;

// No range check: address must lie in the section with room for 4 bytes. 0x25AB88, for example, is
// written at offset 0x3AB88.
void family_put_i32(XbeImage& xbe, std::uint32_t address, std::int32_t v)
{
    std::memcpy(xbe.bytes.data() + (address - kFamilySection), &v, 4);
}

// binlink -1 marks a file of its own; otherwise the asset is size bytes at offset inside that
// numbered container.
AssetRecord family_asset(const char* path, std::uint32_t kind, std::vector<std::int32_t> values,
                         std::int32_t binlink = -1, std::uint32_t offset = 0, std::uint32_t size = 0)
{
    AssetRecord r;
    r.path = path;
    r.kind = kind;
    r.values = std::move(values);
    r.binlink = binlink;
    r.offset = offset;
    r.size = size;
    return r;
}

std::string family_bytes_text(const std::vector<std::uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// A made-up copy: a leg set and an arm sharing container 0, a standalone leg and body, a set
// that is both stage and machine part, a stage set, texture sets of 16, 5 and 8 bytes, an
// unreadable, a refused and an empty set, a set naming a texture set past the catalogue, and
// a kind-0 asset of two values (no model set).
struct FamilyDisc {
    qt_test::TempDir dir;
    GameDisc disc;

    FamilyDisc()
    {
        const std::filesystem::path game = dir / "game";
        const auto one =
            model_test::set_bytes(extract::kModelSetMagicFilled, {{model_test::simple_object(3, 1)}});
        const auto two =
            model_test::set_bytes(extract::kModelSetMagicPlain,
                                  {{model_test::simple_object(4, 3)}, {model_test::simple_object(3, 2)}});
        std::vector<std::uint8_t> legs = one;
        // Pads the first set so that the second starts at 0x200, the offset asset 2 uses. The
        // first must not be longer than that, or resize would cut it.
        legs.resize(0x200, 0);
        legs.insert(legs.end(), two.begin(), two.end());
        qt_test::write_file(game / "Media/binlink/legs.bin", family_bytes_text(legs));
        std::vector<std::uint8_t> paint(16, 0);
        paint[4] = 3;
        qt_test::write_file(game / "Media/tex/paint0.tex", family_bytes_text(paint));
        qt_test::write_file(game / "Media/tex/short.tex", "abcde");
        std::vector<std::uint8_t> pair(8, 0);
        pair[4] = 2;
        qt_test::write_file(game / "Media/tex/pair.tex", family_bytes_text(pair));
        for (const char* name : {"leg2", "body", "both", "stage", "misc"}) {
            qt_test::write_file(game / "Media/model" / (std::string(name) + ".mdl"), family_bytes_text(one));
        }
        auto refused = one;
        refused[0] = 0;
        qt_test::write_file(game / "Media/model/refused.mdl", family_bytes_text(refused));
        const auto empty = model_test::set_bytes(extract::kModelSetMagicPlain, {});
        qt_test::write_file(game / "Media/model/empty.mdl", family_bytes_text(empty));
        SourceFailure failure;
        std::string error;
        // EXPECT, because the fatal ASSERT macros return from the function and can't be used in a
        // constructor.
        EXPECT_TRUE(open_game_source(disc.source, game.string(), failure, error)) << error;
        disc.binlinks[0] = "legs";
        const auto sz = [](const std::vector<std::uint8_t>& b) {
            return static_cast<std::uint32_t>(b.size());
        };
        // An asset's position is its id. The tables, the filter and the expected lines use these
        // numbers, so an insertion in the middle shifts the ids after it. Ten entries are model
        // sets, being of kind 0 with three values: 1, 2, 3, 5, 6, 7, 9, 10, 11 and 13. Their third
        // value is the texture set.
        disc.assets = {
            family_asset("d:\\Media\\tex\\paint0.tex", 3, {0, 0}, -1, 0, 16),               // 0
            family_asset("d:\\Media\\model\\leg.mdl", 0, {10, 0, -1}, 0, 0, sz(one)),       // 1
            family_asset("d:\\Media\\model\\arm.mdl", 0, {11, 1, -1}, 0, 0x200, sz(two)),   // 2
            family_asset("d:\\Media\\model\\leg2.mdl", 0, {12, 0, -1}, -1, 0, sz(one)),     // 3
            family_asset("d:\\Media\\tex\\short.tex", 3, {0, 0}, -1, 0, 5),                 // 4
            family_asset("d:\\Media\\model\\body.mdl", 0, {-1, 0, -1}, -1, 0, sz(one)),     // 5
            family_asset("d:\\Media\\model\\both.mdl", 0, {-1, 0, 0}, -1, 0, sz(one)),      // 6
            family_asset("d:\\Media\\model\\stage.mdl", 0, {-1, 0, 8}, -1, 0, sz(one)),     // 7
            family_asset("d:\\Media\\tex\\pair.tex", 3, {0, 0}, -1, 0, 8),                  // 8
            family_asset("d:\\Media\\model\\gone.mdl", 0, {-1, -1, -1}, -1, 0, 40),         // 9
            family_asset("d:\\Media\\model\\refused.mdl", 0, {-1, -1, -1}, -1, 0, sz(one)), // 10
            family_asset("d:\\Media\\model\\misc.mdl", 0, {2, 7, 999}, -1, 0, sz(one)),     // 11
            family_asset("d:\\Media\\model\\misc.mdl", 0, {2, 7}, -1, 0, sz(one)),          // 12
            family_asset("d:\\Media\\model\\empty.mdl", 0, {-1, -1, -1}, -1, 0, sz(empty)), // 13
        };
        // Zeros leave the unset table entries without effect, since only values above 0 name a
        // set.
        disc.xbe.bytes.assign(kFamilySectionSize, 0);
        XbeSection section;
        section.virtual_address = kFamilySection;
        section.virtual_size = kFamilySectionSize;
        section.raw_offset = 0;
        section.raw_size = kFamilySectionSize;
        disc.xbe.sections = {section};
        family_put_i32(disc.xbe, 0x25AB88, 5);          // body
        family_put_i32(disc.xbe, 0x25AB88 + 4, 6);      // body
        family_put_i32(disc.xbe, 0x25ABA4, -4);         // ignored: not above 0
        family_put_i32(disc.xbe, 0x25ABC0, 1);          // leg class 0
        family_put_i32(disc.xbe, 0x25ABC0 + 4, 3);      // leg class 1
        family_put_i32(disc.xbe, 0x25ABC0 + 8, 2);      // leg class 2: its paint is negative
        family_put_i32(disc.xbe, 0x25ACA0 + 4 * 33, 2); // arm a, last entry
        family_put_i32(disc.xbe, 0x2211C4, 6);          // stage
        family_put_i32(disc.xbe, 0x2211C4 + 4 * 7, 7);  // stage, last entry
        // One list address per leg class, 8 bytes apart; the first number in a list is the paint
        // asset. Class 0 gives paint 0 to asset 1 and class 1 gives paint 4 to asset 3. Class 2
        // holds -1, so asset 2 gets nothing from it and takes paint 0 through the container it
        // shares with asset 1.
        family_put_i32(disc.xbe, 0x25AAE0, kFamilyPaintLists);
        family_put_i32(disc.xbe, 0x25AAE0 + 8, kFamilyPaintLists + 8);
        family_put_i32(disc.xbe, 0x25AAE0 + 16, kFamilyPaintLists + 16);
        family_put_i32(disc.xbe, kFamilyPaintLists, 0);
        family_put_i32(disc.xbe, kFamilyPaintLists + 8, 4);
        family_put_i32(disc.xbe, kFamilyPaintLists + 16, -1);
    }
};

struct FamilyRun {
    bool result = false;
    std::string out;
    std::string err;
    FamilyManifest manifest;
};

// Extracts once with a new manifest and catches both streams. GoogleTest can't nest captures of
// one stream, so calls must follow one another.
FamilyRun family_run(GameDisc& disc, ExtractContext& context)
{
    FamilyRun run;
    run.manifest.family = "models";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    run.result = extract::extract_models(disc, context, run.manifest);
    std::fflush(stdout);
    std::fflush(stderr);
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    return run;
}

// In asset order, without 9, 10 and 13, which give no file, and 12, which isn't a model set. Asset
// 6 has both roles and goes under stages; asset 11 has neither and goes under misc. The asset
// number in the file name keeps the two sets from legs.bin apart. preview-paint appears only where
// a paint was found.
const char* const kFamilyLines[] = {
    R"L((model-set (asset 1) (source "legs+0x0") (slots 10 0) (texture-set -1) (preview-paint 0) (objects 1) (file "models/mechs/0001_legs.gltf")))L",
    R"L((model-set (asset 2) (source "legs+0x200") (slots 11 1) (texture-set -1) (preview-paint 0) (objects 2) (file "models/mechs/0002_legs.gltf")))L",
    R"L((model-set (asset 3) (source "Media/model/leg2.mdl") (slots 12 0) (texture-set -1) (preview-paint 4) (objects 1) (file "models/mechs/0003_leg2.gltf")))L",
    R"L((model-set (asset 5) (source "Media/model/body.mdl") (slots -1 0) (texture-set -1) (objects 1) (file "models/mechs/0005_body.gltf")))L",
    R"L((model-set (asset 6) (source "Media/model/both.mdl") (slots -1 0) (texture-set 0) (objects 1) (file "models/stages/0006_both.gltf")))L",
    R"L((model-set (asset 7) (source "Media/model/stage.mdl") (slots -1 0) (texture-set 8) (objects 1) (file "models/stages/0007_stage.gltf")))L",
    R"L((model-set (asset 11) (source "Media/model/misc.mdl") (slots 2 7) (texture-set 999) (objects 1) (file "models/misc/0011_misc.gltf")))L",
};

} // namespace

TEST(ModelsFamily, RolesFromTheTables)
{
    FamilyDisc fixture;
    const extract::ModelSetRoles roles = extract::collect_model_set_roles(fixture.disc);
    EXPECT_EQ(roles.mech_sets, (std::set<std::int32_t>{1, 2, 3, 5, 6}));
    EXPECT_EQ(roles.stage_sets, (std::set<std::int32_t>{6, 7}));
    // The arm shares the leg's container; the standalone body shares nothing with the
    // standalone leg.
    EXPECT_EQ(roles.preview_paints, (std::map<std::int32_t, std::int32_t>{{1, 0}, {2, 0}, {3, 4}}));
}

TEST(ModelsFamily, WritesEverySetWithItsLine)
{
    FamilyDisc fixture;
    ExtractProgress progress;
    ExtractContext context;
    context.out_dir = (fixture.dir / "data").string();
    context.progress = &progress;
    const FamilyRun run = family_run(fixture.disc, context);
    EXPECT_TRUE(run.result);
    EXPECT_EQ(progress.done, 10);
    EXPECT_EQ(run.out, "models: 7 sets written, 3 unread\n");
    // The empty set is valid to the reader, which sets no error, so its line ends after the colon.
    EXPECT_EQ(run.err,
              "models: asset 9: unreadable\nmodels: asset 10: not a model set\nmodels: asset 13: \n");
    EXPECT_EQ(run.manifest.entries,
              std::vector<std::string>(std::begin(kFamilyLines), std::end(kFamilyLines)));

    const std::filesystem::path models = fixture.dir / "data/models";
    const std::string arm = qt_test::read_file(models / "mechs/0002_legs.gltf");
    // The path is relative to the .gltf, so it climbs from models/mechs to the output folder. The
    // picture comes from the preview paint, though the manifest line keeps texture-set -1.
    EXPECT_NE(arm.find(R"({"uri":"../../textures/0000_paint0/00.png"})"), std::string::npos) << arm;
    EXPECT_NE(arm.find(R"("part_colour":true)"), std::string::npos);
    EXPECT_NE(arm.find(R"("buffers":[{"uri":"0002_legs.bin","byteLength":)"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(models / "mechs/0002_legs.bin"));
    // The standalone leg's paint has 5 bytes: no pictures.
    const std::string leg = qt_test::read_file(models / "mechs/0003_leg2.gltf");
    EXPECT_EQ(leg.find("\"images\""), std::string::npos);
    // A preview paint was found even though it yields no pictures, so part_colour stays; body
    // below has no paint and gets neither.
    EXPECT_NE(leg.find(R"("part_colour":true)"), std::string::npos);
    const std::string body = qt_test::read_file(models / "mechs/0005_body.gltf");
    EXPECT_EQ(body.find("\"images\""), std::string::npos);
    EXPECT_EQ(body.find("part_colour"), std::string::npos);
    const std::string both = qt_test::read_file(models / "stages/0006_both.gltf");
    EXPECT_NE(both.find(R"("extras":{"asset":6,"first_slot":-1,)"), std::string::npos);
    const std::string stage = qt_test::read_file(models / "stages/0007_stage.gltf");
    EXPECT_NE(stage.find(R"({"uri":"../../textures/0008_pair/00.png"})"), std::string::npos) << stage;
    const std::string misc = qt_test::read_file(models / "misc/0011_misc.gltf");
    // Texture set 999 is past the 14 assets: the model is still written, without pictures.
    EXPECT_EQ(misc.find("\"images\""), std::string::npos);
    EXPECT_NE(misc.find(R"({"name":"object0 slot2",)"), std::string::npos);
}

TEST(ModelsFamily, AskedIdsStillCountEverySet)
{
    FamilyDisc fixture;
    ExtractProgress progress;
    ExtractContext context;
    context.out_dir = (fixture.dir / "data").string();
    context.progress = &progress;
    // 12 is no model set, so it counts neither as written nor as unread; 9 is the one unread. The
    // lines come out in asset order, 2 before 7, whatever the order asked.
    context.asset_filter = {7, 2, 12, 9};
    const FamilyRun run = family_run(fixture.disc, context);
    EXPECT_TRUE(run.result);
    EXPECT_EQ(progress.done, 10);
    EXPECT_EQ(run.out, "models: 2 sets written, 1 unread\n");
    EXPECT_EQ(run.manifest.entries, (std::vector<std::string>{kFamilyLines[1], kFamilyLines[5]}));
}

TEST(ModelsFamily, ACancelPassesOverTheRestButCountsThem)
{
    FamilyDisc fixture;
    ExtractProgress progress;
    // Set before the run: no set is reported as unread and not even the output folder is made, yet
    // the result is true.
    progress.cancel = true;
    ExtractContext context;
    context.out_dir = (fixture.dir / "data").string();
    context.progress = &progress;
    FamilyRun run = family_run(fixture.disc, context);
    EXPECT_TRUE(run.result);
    EXPECT_EQ(progress.done, 10);
    EXPECT_EQ(run.out, "models: 0 sets written, 0 unread\n");
    EXPECT_FALSE(std::filesystem::exists(fixture.dir / "data"));

    // Raised by another thread while the family runs (where exactly is the scheduler's
    // choice): every set is still counted and what was written is a prefix of the lines.
    progress.done = 0;
    progress.cancel = false;
    // The thread ends once done reaches 4. It does, because cancelled sets are counted too; a run
    // that stopped earlier would leave join waiting.
    std::thread canceller([&progress] {
        while (progress.done.load() < 4) {
            std::this_thread::yield();
        }
        progress.cancel = true;
    });
    run = family_run(fixture.disc, context);
    canceller.join();
    EXPECT_TRUE(run.result);
    EXPECT_EQ(progress.done, 10);
    ASSERT_LE(run.manifest.entries.size(), std::size(kFamilyLines));
    // The unread number is left out, as it depends on when the cancel lands.
    EXPECT_NE(run.out.find("models: " + std::to_string(run.manifest.entries.size()) + " sets written"),
              std::string::npos)
        << run.out;
    for (std::size_t i = 0; i < run.manifest.entries.size(); ++i) {
        EXPECT_EQ(run.manifest.entries[i], kFamilyLines[i]);
    }
}

TEST(ModelsFamily, AFailedWriteEndsTheFamily)
{
    FamilyDisc fixture;
    ExtractContext context;
    context.out_dir = (fixture.dir / "data").string();
    // A folder where the first .gltf would go.
    std::filesystem::create_directories(fixture.dir / "data/models/mechs/0001_legs.gltf");
    // A folder can't be opened as a file for writing, so the first set fails. The family stops
    // there, with no summary and no manifest line, unlike an unreadable set, which it passes over.
    const FamilyRun run = family_run(fixture.disc, context);
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "models: can't write " + context.out_dir + "/models/mechs/0001_legs.gltf\n");
    EXPECT_TRUE(run.manifest.entries.empty());
}

TEST(ModelsFamily, TheCookReadsTheLines)
{
    FamilyDisc fixture;
    ExtractContext context;
    context.out_dir = (fixture.dir / "data").string();
    const FamilyRun run = family_run(fixture.disc, context);
    ASSERT_TRUE(run.result);
    // Makes the manifest file from the family's own lines, so the writer and the reader of that
    // format are checked against each other.
    std::string text = ";; models\n";
    for (const std::string& line : run.manifest.entries) {
        text += line + "\n";
    }
    qt_test::write_file(fixture.dir / "data/manifest.sexp", text);
    CookOptions options;
    options.data_folder = context.out_dir;
    CookManifest manifest;
    std::string error;
    ASSERT_TRUE(read_cook_manifest(options, manifest, error)) << error;
    ASSERT_EQ(manifest.assets.size(), 7u);
    // Positions in manifest.assets follow the lines: 1 is asset 2, 4 is asset 6 and 6 is asset 11.
    // The 999 comes through unchanged.
    EXPECT_EQ(manifest.assets[1].kind, "model-set");
    EXPECT_EQ(manifest.assets[1].asset, 2);
    EXPECT_EQ(manifest.assets[1].file, "models/mechs/0002_legs.gltf");
    EXPECT_EQ(manifest.assets[1].first_slot, 11);
    EXPECT_EQ(manifest.assets[1].texture_set, -1);
    EXPECT_EQ(manifest.assets[6].first_slot, 2);
    EXPECT_EQ(manifest.assets[6].texture_set, 999);
    EXPECT_EQ(manifest.assets[4].file, "models/stages/0006_both.gltf");
}

TEST(ModelsFamily, TheSameBytesUnderACommaLocale)
{
    FamilyDisc fixture;
    ExtractContext context;
    context.out_dir = (fixture.dir / "plain").string();
    ASSERT_TRUE(family_run(fixture.disc, context).result);
    // Under such a locale a number like 0.25 could be printed as 0,25, which breaks JSON. The
    // first run is made before the change and serves as the reference.
    qt_test::CommaDecimalLocale comma;
    if (!comma.active()) {
        GTEST_SKIP() << "no comma locale could be made";
    }
    context.out_dir = (fixture.dir / "comma").string();
    ASSERT_TRUE(family_run(fixture.disc, context).result);
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(fixture.dir / "plain")) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::filesystem::path relative = std::filesystem::relative(entry.path(), fixture.dir / "plain");
        EXPECT_EQ(qt_test::read_file(entry.path()), qt_test::read_file(fixture.dir / "comma" / relative))
            << relative;
        ++files;
    }
    // Seven sets, each a .gltf and a .bin. Without the count, an empty folder would pass the loop.
    EXPECT_EQ(files, 14);
}

TEST(ModelsFamily, EveryWrittenFileCooksAndValidates)
{
    FamilyDisc fixture;
    ExtractContext context;
    context.out_dir = (fixture.dir / "data").string();
    const FamilyRun run = family_run(fixture.disc, context);
    ASSERT_TRUE(run.result);
    std::vector<std::filesystem::path> files;
    const std::uint8_t pixels[4] = {1, 2, 3, 255};
    for (const std::string& line : run.manifest.entries) {
        // 7 is the length of the search text, so at stands on the first letter of the path, which
        // runs to the next quote: models/mechs/0001_legs.gltf for the first line.
        const std::size_t at = line.find("(file \"") + 7;
        const std::string relative = line.substr(at, line.find('"', at) - at);
        const std::filesystem::path file = fixture.dir / "data" / relative;
        files.push_back(file);
        // The pictures the textures family would write, so the validator finds them.
        const std::string text = qt_test::read_file(file);
        // The ../ in the pattern passes over the .bin buffers, which lie beside the .gltf.
        for (std::size_t uri = text.find("{\"uri\":\"../"); uri != std::string::npos;
             uri = text.find("{\"uri\":\"../", uri + 1)) {
            // 8 steps over the opening of the entry and lands on the path's first dot. From
            // models/mechs, ../../textures/0000_paint0/00.png then ends up under data/textures.
            const std::size_t start = uri + 8;
            const std::filesystem::path png =
                file.parent_path() / text.substr(start, text.find('"', start) - start);
            std::filesystem::create_directories(png.parent_path());
            ASSERT_TRUE(write_rgba_png(png.string(), 1, 1, pixels));
        }
        PackPlanItem item;
        item.kind = 2;
        item.name = relative;
        CookedModelSet cooked;
        std::string error;
        ASSERT_TRUE(cook_model(context.out_dir, item, cooked, error)) << error;
        std::string what;
        EXPECT_TRUE(validate_model_set(cooked, what)) << relative << ": " << what;
    }
    ASSERT_EQ(files.size(), 7u);
    // The validator needs its node module, so it runs only when that is found; the Python check
    // below runs either way.
    if (!model_test::validator_modules().empty()) {
        EXPECT_EQ(model_test::validator_errors(files), "");
    }
    int status = 0;
    const std::string out = model_test::python_check("check", files, status);
    EXPECT_EQ(status, 0) << out;
}
