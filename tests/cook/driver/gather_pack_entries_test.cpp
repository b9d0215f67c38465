/*
 * Runs gather_pack_entries over a small data folder and checks what it leaves in the PackCookJob:
 * builder entries, sources, the textures still to be cooked and the slots made for them.
 * GatherFolder writes the source files, gather_run wraps a list of items in a pack "p" and gathers
 * it, and the helpers turn the job into strings that compare and print well. The job points at the
 * plan inside the same GatherRun, so a run is filled in place and has to stay where it is while
 * its job is in use.
 */
#include "cook/driver/gather_pack_entries.h"

#include <sys/stat.h>

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cook/support/payload_dump.h"
#include "packs/cook_plan_entry.h"
#include "packs/cooked_model_set.h"
#include "support/test_support.h"

namespace {

// The buffer sits in the URI itself, so a model that uses it has no companion file to list as a
// source.
constexpr const char* kGatherZeroBuffer = "data:application/octet-stream;base64,"
                                          "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";

// One model of one mesh with two sections, textured with 00.png and 01.png of textures/t.
std::string gather_gltf(const std::string& buffer_uri)
{
    // The accessor holds three VEC3 of 4-byte floats, 3 * 3 * 4 = 36 bytes, which is the length
    // given for both the view and the buffer. The image URIs climb two folders: seen from
    // models/a/b.gltf they come out as textures/t/00.png and 01.png under the data folder.
    return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],)"
           R"("nodes":[{"name":"r","children":[1]},{"mesh":0}],)"
           R"("meshes":[{"primitives":[{"attributes":{"POSITION":0},"material":0},)"
           R"({"attributes":{"POSITION":0},"material":1}]}],)"
           R"("materials":[{"pbrMetallicRoughness":{"baseColorTexture":{"index":0}}},)"
           R"({"pbrMetallicRoughness":{"baseColorTexture":{"index":1}}}],)"
           R"("textures":[{"source":0},{"source":1}],)"
           R"("images":[{"uri":"../../textures/t/00.png"},{"uri":"../../textures/t/01.png"}],)"
           R"("buffers":[{"uri":")" +
           buffer_uri +
           R"(","byteLength":36}],"bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36}],)"
           R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"}]})";
}

struct GatherFolder {
    qt_test::TempDir dir;
    CookOptions options;

    GatherFolder()
    {
        options.data_folder = dir.path().string();
        qt_test::write_file(dir / "models/a/b.gltf", gather_gltf("b.bin"));
        // Has to hold the 36 bytes that the model's byteLength promises.
        qt_test::write_file(dir / "models/a/b.bin", std::string(36, '\0'));
        qt_test::write_file(dir / "models/x/c.gltf", gather_gltf(kGatherZeroBuffer));
        qt_test::write_file(dir / "text/a.sexp", "(line \"a\")\n");
        qt_test::write_file(dir / "motions/m.sexp", "(motion-set (asset 31))\n");
        qt_test::write_file(dir / "collision/g.sexp", "(collision-grid (asset 41) (dims 1 1 1))\n");
        // The file is empty, but the kind 10 item names it as its source.
        qt_test::write_file(dir / "ui/images.sexp", "");
    }
    std::string path(const std::string& name) const { return options.data_folder + "/" + name; }
};

// job.plan points at pack, so a copied or moved run would still point into the old object. That is
// why gather_run takes a reference and returns nothing.
struct GatherRun {
    PackPlan pack;
    PackCookJob job;
    bool ok = false;
};

void gather_run(GatherRun& run, const GatherFolder& folder, std::vector<PackPlanItem> items,
                const CoreTables* core = nullptr)
{
    run.pack = PackPlan{"p", std::move(items)};
    run.job.plan = &run.pack;
    const CookPlan no_plan;
    // The tables go down twice, as the plain plan and as the core pointer. With a null pointer,
    // items of kinds 6 to 9 are refused.
    const CookPlan& plan = core != nullptr ? static_cast<const CookPlan&>(*core) : no_plan;
    run.ok = gather_pack_entries(folder.options, plan, core, run.job);
}

std::vector<std::string> gather_textures(const PackCookJob& job)
{
    std::vector<std::string> out;
    for (const PackTexture& t : job.textures) {
        // A texture "t/a.png" with make_mips set and optional unset becomes "t/a.png mips".
        out.push_back(t.name + (t.make_mips ? " mips" : " base") + (t.optional ? " optional" : ""));
    }
    return out;
}

std::vector<std::string> gather_entries(const PackCookJob& job)
{
    std::vector<std::string> out;
    for (const PackBuilderEntry& e : job.builder.entries) {
        // Kind 2 with id 7 reads "2 7 'models/a/b.gltf'"; the quotes keep an empty name visible.
        out.push_back(std::to_string(e.record.kind) + " " + std::to_string(e.record.id) + " '" + e.name +
                      "'");
    }
    return out;
}

// Decodes the cooked model again and lists the texture name of its sections, object by object. A
// section without a texture gives an empty string, so the length still tells the number of
// sections.
std::vector<std::string> section_textures(const std::vector<std::uint8_t>& payload)
{
    PackEntryReader reader(payload.data(), payload.size());
    CookedModelSet set;
    decode_model_set_payload(reader, set);
    // EXPECT, as ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(reader.ok);
    std::vector<std::string> out;
    for (const ModelObject& object : set.objects) {
        for (const ModelSection& section : object.sections) {
            out.push_back(section.texture_name);
        }
    }
    return out;
}

TEST(GatherPackEntries, TextureAssetThenModelReferencingIt)
{
    GatherFolder folder;
    GatherRun run;
    // The model uses both 00.png and 01.png, but 00.png is already in the job from the first item.
    // The first request wins: 00.png stays required and without mips, and only 01.png is added,
    // with mips and optional.
    gather_run(run, folder, {{1, -1, "textures/t/00.png", 0}, {2, 7, "models/a/b.gltf", 0}});
    ASSERT_TRUE(run.ok) << run.job.error;
    EXPECT_EQ(gather_textures(run.job),
              (std::vector<std::string>{"textures/t/00.png base", "textures/t/01.png mips optional"}));
    EXPECT_EQ(gather_entries(run.job), (std::vector<std::string>{"2 7 'models/a/b.gltf'"}));
    EXPECT_EQ(section_textures(run.job.builder.entries[0].data),
              (std::vector<std::string>{"textures/t/00.png", "textures/t/01.png"}));
    // The model and its buffer are listed, while the textures are not: gathering leaves them out
    // of the sources.
    EXPECT_EQ(run.job.builder.sources, (std::vector<std::string>{"models/a/b.gltf", "models/a/b.bin"}));
    // There is one result slot and one error slot for each of the two textures, and pending starts
    // at the same number.
    EXPECT_EQ(run.job.cooked.size(), 2u);
    EXPECT_EQ(run.job.texture_errors, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(run.job.pending.load(), 2);
}

TEST(GatherPackEntries, ModelWithoutItsTexturesAndCompanions)
{
    struct Case {
        const char* name;
        PackPlanItem item;
        std::vector<std::string> textures;
        std::vector<std::string> sections;
        std::vector<std::string> sources;
    };
    // Bit 0 of the flags decides whether a model brings its textures along. 1 and 3 (binary 11)
    // both have it set, so the sections lose their names and no texture is asked for; with 0 both
    // textures come in as optional.
    const Case cases[] = {
        {"flags bit 0: no texture names, no textures",
         {2, 7, "models/a/b.gltf", 1},
         {},
         {"", ""},
         {"models/a/b.gltf", "models/a/b.bin"}},
        {"flags 3 also has bit 0",
         {2, 7, "models/a/b.gltf", 3},
         {},
         {"", ""},
         {"models/a/b.gltf", "models/a/b.bin"}},
        {"no companion file: the model alone",
         {2, 8, "models/x/c.gltf", 0},
         {"textures/t/00.png mips optional", "textures/t/01.png mips optional"},
         {"textures/t/00.png", "textures/t/01.png"},
         {"models/x/c.gltf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GatherFolder folder;
        GatherRun run;
        gather_run(run, folder, {c.item});
        ASSERT_TRUE(run.ok) << run.job.error;
        EXPECT_EQ(gather_textures(run.job), c.textures);
        // ASSERT, because the next line indexes the first entry.
        ASSERT_EQ(run.job.builder.entries.size(), 1u);
        EXPECT_EQ(section_textures(run.job.builder.entries[0].data), c.sections);
        EXPECT_EQ(run.job.builder.sources, c.sources);
    }
}

TEST(GatherPackEntries, EveryKindOfItem)
{
    GatherFolder folder;
    GatherRun run;
    // Kinds 0 and 1 name the same texture, which is kept once with the mips the first of them
    // asked for. Kind 11, the unknown kind 0xffffffff and the texture with an empty name add
    // nothing and are no error.
    gather_run(run, folder,
               {{0, 3, "t/a.png", 0},
                {1, -1, "t/a.png", 0},
                {5, -1, "text/a.sexp", 0},
                {3, 31, "motions/m.sexp", 0},
                {4, 41, "collision/g.sexp", 0},
                {10, -1, "gs_art.sexp", 0},
                {11, -1, "text/a.sexp", 0},
                {0xffffffffu, -1, "text/a.sexp", 0},
                {0, -1, "", 0}});
    ASSERT_TRUE(run.ok) << run.job.error;
    EXPECT_EQ(gather_textures(run.job), (std::vector<std::string>{"t/a.png mips"}));
    // Entries come in the order of the items, not of their kinds. The kind 10 item ends up as a
    // text entry of kind 5 under its own name.
    EXPECT_EQ(gather_entries(run.job),
              (std::vector<std::string>{"5 -1 'text/a.sexp'", "3 31 'motions/m.sexp'",
                                        "4 41 'collision/g.sexp'", "5 -1 'gs_art.sexp'"}));
    const std::vector<std::uint8_t>& text = run.job.builder.entries[0].data;
    EXPECT_EQ(std::string(text.begin(), text.end()), "(line \"a\")\n");
    EXPECT_TRUE(cook_test::holds_in_order(cook_test::python_dump("motion", run.job.builder.entries[1].data),
                                          {"asset 31"}));
    EXPECT_TRUE(cook_test::holds_in_order(
        cook_test::python_dump("collision", run.job.builder.entries[2].data), {"asset 41", "dims 1 1 1"}));
    // text/a.sexp is listed once, for the kind 5 item; the kind 11 item with the same path adds no
    // source. t/a.png does not exist in the folder, so gathering can't depend on opening a
    // texture.
    EXPECT_EQ(run.job.builder.sources, (std::vector<std::string>{"text/a.sexp", "motions/m.sexp",
                                                                 "collision/g.sexp", "ui/images.sexp"}));
}

TEST(GatherPackEntries, FailuresStopThePackAtOnce)
{
    GatherFolder folder;
    // Nobody writes to this FIFO, so an ordinary blocking open for reading would wait for ever.
    // The reader has to see that it is no regular file before it opens or reads it that way.
    ASSERT_EQ(::mkfifo(folder.path("text/fifo").c_str(), 0600), 0);
    qt_test::write_file(folder.dir / "models/bad.gltf", "{");
    // Sources the readers take whose records the game's load check refuses.
    std::string far_section = gather_gltf("a/b.bin");
    // {"mesh":0} is 10 characters long, the count replaced here. 2147483647 is the largest signed
    // 32-bit value, so a section count added to it does not fit in 32 bits. The buffer is
    // "a/b.bin" because this model lies one folder higher than b.gltf.
    far_section.replace(far_section.find(R"({"mesh":0})"), 10,
                        R"({"mesh":0,"extras":{"first_section":2147483647}})");
    qt_test::write_file(folder.dir / "models/far.gltf", far_section);
    // This grid has no triangles, so its first ref, 0, is already out of range. That is the
    // complaint expected, not one about the huge cell value.
    qt_test::write_file(folder.dir / "collision/far.sexp",
                        "(collision-grid (asset 41) (dims 1 1 1) (cells 2147483647) (refs 0 -1))\n");
    struct Case {
        const char* name;
        PackPlanItem item;
        std::string error;
    };
    // The wording tells the stage that failed: "can't read" for text and model sources, "can't
    // open" for missing motion and grid files, "can't cook" for sources that were read but whose
    // record is refused. Kinds 6 to 9 fail here because gather_run is given no core tables.
    const Case cases[] = {
        {"a missing text file", {5, -1, "text/none.sexp", 0}, "can't read " + folder.path("text/none.sexp")},
        {"a folder as text",
         {5, -1, "text", 0},
         "can't read " + folder.path("text") + ": not a regular file"},
        {"a FIFO as text",
         {5, -1, "text/fifo", 0},
         "can't read " + folder.path("text/fifo") + ": not a regular file"},
        {"a broken model",
         {2, 7, "models/bad.gltf", 0},
         "can't read " + folder.path("models/bad.gltf") + ": data too short"},
        {"a model the load check refuses",
         {2, 7, "models/far.gltf", 0},
         "can't cook " + folder.path("models/far.gltf") +
             ": object 0 node 0 sections run outside its 0 sections"},
        {"a grid the load check refuses",
         {4, 7, "collision/far.sexp", 0},
         "can't cook " + folder.path("collision/far.sexp") + ": grid ref 0 names triangle 0 of 0"},
        {"a missing motion file",
         {3, 7, "motions/none.sexp", 0},
         "can't open " + folder.path("motions/none.sexp")},
        {"a missing grid file",
         {4, 7, "collision/none.sexp", 0},
         "can't open " + folder.path("collision/none.sexp")},
        {"the core-only manifest",
         {6, -1, "", 0},
         "the core pack is cooked only from data/'s tables (cook_all)"},
        {"the core-only stage table",
         {7, -1, "", 0},
         "the core pack is cooked only from data/'s tables (cook_all)"},
        {"the core-only fighter table",
         {8, -1, "", 0},
         "the core pack is cooked only from data/'s tables (cook_all)"},
        {"the core-only plan", {9, -1, "", 0}, "the core pack is cooked only from data/'s tables (cook_all)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GatherRun run;
        const auto start = std::chrono::steady_clock::now();
        // The bad item stands between two good ones. The text after it would leave an entry and a
        // source if gathering went on, so both lists being empty shows that it stopped.
        gather_run(run, folder, {{0, -1, "t/first.png", 0}, c.item, {5, -1, "text/a.sexp", 0}});
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(run.job.error, c.error);
        EXPECT_TRUE(run.job.builder.entries.empty());
        EXPECT_TRUE(run.job.builder.sources.empty());
    }

    // Another pack of the same plan is gathered as ever.
    GatherRun other;
    gather_run(other, folder, {{5, -1, "text/a.sexp", 0}});
    EXPECT_TRUE(other.ok) << other.job.error;
}

TEST(GatherPackEntries, CoreTables)
{
    GatherFolder folder;
    CoreTables core;
    core.packs.push_back(PackPlan{"core", {{6, -1, "", 0}}});
    core.inputs = {"manifest.sexp", "ui/images.sexp"};
    // The rows go in as 194 and then -3, but are expected in the payload by increasing key, -3
    // first.
    core.manifest[194] = ManifestEntry{"model-set", "g/194.gltf", "battle", 4, 2, 400};
    core.manifest[-3] = ManifestEntry{"texture-set", "t/400", "", -1, 0, -1};
    GatherRun run;
    gather_run(run, folder, {{9, -1, "", 0}, {6, -1, "", 0}, {7, -1, "", 0}, {8, -1, "", 0}}, &core);
    ASSERT_TRUE(run.ok) << run.job.error;
    EXPECT_EQ(gather_entries(run.job),
              (std::vector<std::string>{"9 -1 ''", "6 -1 ''", "7 -1 ''", "8 -1 ''"}));
    EXPECT_EQ(run.job.builder.entries[0].data, write_cook_plan(core));
    // The 101 bytes fit a 4-byte count, 16 and 25 characters of text in the two rows, and 28
    // further bytes a row: 4 + 41 + 56.
    EXPECT_EQ(cook_test::python_dump("manifest", run.job.builder.entries[1].data),
              (std::vector<std::string>{"bytes 101", "rows 2", "row -3 'texture-set' 't/400' '' -1 0 -1",
                                        "row 194 'model-set' 'g/194.gltf' 'battle' 4 2 400"}));
    // Nothing fills the stage or fighter tables above, so these two entries show what default
    // tables cook to.
    EXPECT_TRUE(cook_test::holds_in_order(cook_test::python_dump("stage", run.job.builder.entries[2].data),
                                          {"lod 120 200", "stage 0 '' -1 -1", "stage 7 '' -1 -1"}));
    EXPECT_EQ(cook_test::python_dump("fighter", run.job.builder.entries[3].data).front(), "bytes 116");
    // The sources are the inputs of the core tables as they stand, listed once although four items
    // were cooked from them.
    EXPECT_EQ(run.job.builder.sources, core.inputs);

    // A manifest table without rows is a zero count.
    CoreTables empty;
    GatherRun bare;
    gather_run(bare, folder, {{6, -1, "", 0}}, &empty);
    ASSERT_TRUE(bare.ok) << bare.job.error;
    EXPECT_EQ(bare.job.builder.entries[0].data, std::vector<std::uint8_t>(4, 0));
}

TEST(GatherPackEntries, PackWithoutAssets)
{
    GatherFolder folder;
    GatherRun run;
    // A pack with no items is a success, not an error, and leaves nothing to wait for.
    gather_run(run, folder, {});
    ASSERT_TRUE(run.ok);
    EXPECT_TRUE(run.job.builder.entries.empty());
    EXPECT_TRUE(run.job.builder.sources.empty());
    EXPECT_TRUE(run.job.textures.empty());
    EXPECT_TRUE(run.job.cooked.empty());
    EXPECT_EQ(run.job.pending.load(), 0);
}

} // namespace
