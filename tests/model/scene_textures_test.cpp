/*
 * Exercises the cache that turns texture names into renderer ids. Each test gets a freshly written
 * pack, a renderer that records the textures it is asked to make, and an empty cache. SetUp leaves
 * cache.pack alone, so a test must point it at a pack before the lookups that should succeed.
 * Results are checked in three places: the returned id, the text on standard error and the
 * recorded textures.
 */
#include "model/scene_textures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "battle/scene/support/recording_renderer.h"
#include "battle/scene/support/scene_packs.h"
#include "packs/pack_format.h"

namespace {

class SceneTexturesTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use pack_file
    // without checking it for null.
    void SetUp() override
    {
        PackBuilder& pack = packs.packs["tex"];
        qt_test::add_texture(pack, "set/00.png", kPackTextureBc1, 8, 4, 2);
        qt_test::add_texture(pack, "set/01.png", kPackTextureBc3, 4, 4, 1);
        qt_test::add_texture(pack, "set/02.png", kPackTextureBc7, 16, 16, 5);
        qt_test::add_texture(pack, "odd.png", 7, 4, 4, 1);
        // A model set of the same name is not a texture.
        PackBuilderEntry& entry = pack.add_entry(pack_kind_model_set, 3, "models/x.png", {});
        (void)entry;
        std::string error;
        ASSERT_TRUE(packs.write(error)) << error;
        pack_file = packs.library.get("tex", error);
        ASSERT_NE(pack_file, nullptr) << error;
    }

    // The id of name and what went to standard error.
    std::int32_t get(std::string_view name, std::string& printed)
    {
        // Only one capture of standard error can be open at a time, so a test that holds its own
        // capture must call the lookup directly instead of through this helper.
        testing::internal::CaptureStderr();
        const std::int32_t id = scene_texture_get(recording.renderer, cache, name);
        printed = testing::internal::GetCapturedStderr();
        return id;
    }

    // Members are destroyed in reverse order, so packs outlives both the cache and the pack
    // pointer that tests store in it.
    qt_test::ScenePacks packs;
    qt_test::RecordingRenderer recording;
    SceneTextureCache cache;
    const PackFile* pack_file = nullptr;
};

TEST_F(SceneTexturesTest, NamesAreMadeOnceFromThePackInUse)
{
    cache.pack = pack_file;
    struct Case {
        const char* name;
        std::uint8_t code;
        std::int32_t width, height, levels;
        std::uint32_t format;
    };
    const Case cases[] = {
        {"set/00.png", 0, 8, 4, 2, kPackTextureBc1},
        {"set/01.png", 1, 4, 4, 1, kPackTextureBc3},
        {"set/02.png", 2, 16, 16, 5, kPackTextureBc7},
        {"odd.png", 2, 4, 4, 1, 7}, // an unknown format word is made as the last code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string printed;
        const std::int32_t id = get(c.name, printed);
        EXPECT_EQ(printed, "");
        const RecordedTexture* texture = recorder_texture(recording.record, id);
        // Fatal, because the checks below read through the pointer.
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->code, c.code);
        EXPECT_EQ(texture->width, c.width);
        EXPECT_EQ(texture->height, c.height);
        EXPECT_EQ(texture->levels, c.levels);
        EXPECT_EQ(texture->bytes.size(), qt_test::texture_bytes(c.format, c.width, c.height, c.levels));
        // The first byte is 0x40 and the last is 0x40 plus the index of the last level, so
        // set/02.png with its 5 levels must end in 0x44. Data cut off after the first level would
        // fail here.
        EXPECT_EQ(texture->bytes.front(), 0x40);
        EXPECT_EQ(texture->bytes.back(), 0x40 + c.levels - 1);
        // Asked again, the cached id comes back and nothing new is made.
        EXPECT_EQ(get(c.name, printed), id);
    }
    // Eight lookups of four names leave four textures and four cache entries.
    EXPECT_EQ(recording.record.textures.size(), 4u);
    EXPECT_EQ(cache.ids.size(), 4u);
}

// A failure is stored under its name just like a success, which keeps a lookup repeated every
// frame from printing the same line again.
TEST_F(SceneTexturesTest, AMissingNameIsReportedOnceAndCachedAsMinusOne)
{
    cache.pack = pack_file;
    std::string printed;
    EXPECT_EQ(get("nope.png", printed), -1);
    EXPECT_EQ(printed, "texture: no nope.png in pack " + pack_file->path + "\n");
    EXPECT_EQ(get("nope.png", printed), -1);
    EXPECT_EQ(printed, "");
    EXPECT_EQ(cache.ids.at("nope.png"), -1);
    // Only kind-1 entries are textures.
    EXPECT_EQ(get("models/x.png", printed), -1);
    EXPECT_EQ(printed, "texture: no models/x.png in pack " + pack_file->path + "\n");

    // A failed name is not tried again even once a pack would have it.
    cache.ids.erase("set/00.png");
    // With no pack in use the lookup still fails cleanly, and the message prints (none) where the
    // path would stand.
    cache.pack = nullptr;
    EXPECT_EQ(get("set/00.png", printed), -1);
    EXPECT_EQ(printed, "texture: no set/00.png in pack (none)\n");
    cache.pack = pack_file;
    EXPECT_EQ(get("set/00.png", printed), -1);
    EXPECT_EQ(printed, "");
    EXPECT_TRUE(recording.record.textures.empty());
}

TEST_F(SceneTexturesTest, AnEmptyNameIsMinusOneAndCachesNothing)
{
    cache.pack = pack_file;
    std::string printed;
    EXPECT_EQ(get("", printed), -1);
    EXPECT_EQ(printed, "");
    EXPECT_TRUE(cache.ids.empty());
}

// A texture the renderer won't make gives the same message as a name the pack lacks, although
// set/01.png is in the pack. The -1 outlasts the refusal: the second lookup finds it in the cache
// and never reaches the renderer.
TEST_F(SceneTexturesTest, ARefusedTextureIsReportedAndCached)
{
    cache.pack = pack_file;
    recording.record.refuse_textures = true;
    std::string printed;
    EXPECT_EQ(get("set/01.png", printed), -1);
    EXPECT_EQ(printed, "texture: no set/01.png in pack " + pack_file->path + "\n");
    recording.record.refuse_textures = false;
    EXPECT_EQ(get("set/01.png", printed), -1);
    EXPECT_EQ(printed, "");
}

TEST_F(SceneTexturesTest, NumbersGoThroughTheNameMap)
{
    cache.pack = pack_file;
    const TextureNameMap map = {{300, "set/00.png"}, {301, "set/01.png"}, {302, "gone.png"}};
    testing::internal::CaptureStderr();
    const std::int32_t first = scene_texture_by_id(recording.renderer, cache, map, 300);
    EXPECT_EQ(scene_texture_by_id(recording.renderer, cache, map, 300), first);
    EXPECT_GE(first, 1);
    // 299 isn't in the map, so there is no name to report and the result is a silent -1. 302 has a
    // name that the pack lacks, so it accounts for the single line expected below.
    EXPECT_EQ(scene_texture_by_id(recording.renderer, cache, map, 299), -1);
    EXPECT_EQ(scene_texture_by_id(recording.renderer, cache, map, 302), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "texture: no gone.png in pack " + pack_file->path + "\n");
    // Looking up 300 must not pull in its neighbours: 301 is mapped and in the pack, but nobody
    // asked for it.
    EXPECT_EQ(cache.ids.count("set/01.png"), 0u);
}

TEST_F(SceneTexturesTest, PreloadMakesWhatThePackHoldsAndRestoresThePackInUse)
{
    // Stands for whatever pack was in use before the call; only its address matters.
    const PackFile other;
    cache.pack = &other;
    cache.ids["set/01.png"] = 77; // already cached: left alone
    const TextureNameMap map = {{1, "set/00.png"}, {2, "set/01.png"}, {3, "absent.png"}, {4, "set/02.png"}};
    testing::internal::CaptureStderr();
    scene_textures_preload(recording.renderer, cache, map, *pack_file);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), ""); // names the pack lacks are skipped silently
    EXPECT_EQ(cache.pack, &other);
    // Of the four mapped names, set/01.png is already cached and absent.png isn't in the pack,
    // which leaves set/00.png and set/02.png to make.
    EXPECT_EQ(recording.record.textures.size(), 2u);
    EXPECT_EQ(cache.ids.at("set/01.png"), 77);
    // Unlike a direct lookup, preload stores no -1 for a missing name, so a later lookup in
    // another pack can still find it.
    EXPECT_EQ(cache.ids.count("absent.png"), 0u);
    EXPECT_GE(cache.ids.at("set/00.png"), 1);
    EXPECT_GE(cache.ids.at("set/02.png"), 1);
}

} // namespace
