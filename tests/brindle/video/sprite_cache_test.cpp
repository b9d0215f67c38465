/*
 * Covers the two halves of the sprite cache: the numbering of sprite names, and the textures
 * stored under those numbers. Loading definitions assigns the ids, and a later texture reload
 * fills the slot of each id whose image can be read. The numbering tests use a bare video state
 * without window or renderer, while the texture test opens a window and changes image files
 * between two reloads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL3/SDL_surface.h>

#include <memory>
#include <string>
#include <vector>

#include "brindle/core/brindle_context.h"
#include "brindle/video/sprite_cache.h"
#include "brindle/video/video_lifecycle.h"
#include "brindle/video/video_state.h"
#include "brindle/video/video_window_fixture.h"

namespace {

using testing::HasSubstr;
using SpriteTextures = brindle_test::VideoWindowTest;

// Builds definitions with an empty image path, which is enough for tests that only look at names
// and ids.
std::vector<SpriteDefinition> store_of(const std::vector<std::string>& names)
{
    std::vector<SpriteDefinition> store;
    for (const std::string& name : names)
        store.push_back(sprite_from_image(name, ""));
    return store;
}

// Holds a default video state with no renderer, so ids can be tested without a display.
class SpriteIds : public ::testing::Test {
protected:
    void SetUp() override { context.video_state = std::make_unique<VideoState>(); }
    std::int32_t id(const std::string& name) const { return sprite_index(*context.video(), name); }
    BrindleContext context;
};

TEST_F(SpriteIds, SurvivingNamesKeepTheirIds)
{
    context.load_sprites(store_of({"a", "b"}));
    EXPECT_EQ(id("a"), 0);
    EXPECT_EQ(id("b"), 1);
    // The new store has another order, yet "a" and "b" keep 0 and 1 and "c" gets the next free id,
    // 2. Ids held elsewhere thus stay valid as long as no name disappears.
    context.load_sprites(store_of({"c", "b", "a"}));
    EXPECT_EQ(id("a"), 0);
    EXPECT_EQ(id("b"), 1);
    EXPECT_EQ(id("c"), 2);
    EXPECT_EQ(context.video()->sprites.names, (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_NE(sprite_by_name(*context.video(), "c"), nullptr);
    EXPECT_EQ(sprite_by_name(*context.video(), "c")->name, "c");

    // A registered name missing from the store: ids follow the store.
    context.load_sprites(store_of({"b"}));
    // Since "a" is gone the ids are dealt out afresh and "b" moves from 1 to 0, so an id kept from
    // before this load would now point at the wrong sprite or at none.
    EXPECT_EQ(id("b"), 0);
    EXPECT_EQ(id("a"), -1);
    // With one definition left, both -1, the answer for an unknown name, and 1, just past the end,
    // must give null.
    EXPECT_EQ(sprite_at(*context.video(), -1), nullptr);
    EXPECT_EQ(sprite_at(*context.video(), 1), nullptr);
    EXPECT_NE(sprite_at(*context.video(), 0), nullptr);
}

// A repeated name takes up a slot of its own, but lookup by name finds the first one. That is why
// the newly interned "z" gets 2 and not 1.
TEST_F(SpriteIds, RepeatedNamesAndInterning)
{
    context.load_sprites(store_of({"a", "a"}));
    EXPECT_EQ(context.video()->sprites.definitions.size(), 2u);
    EXPECT_EQ(id("a"), 0);
    EXPECT_EQ(intern_sprite_name(*context.video(), "a"), 0);
    EXPECT_EQ(intern_sprite_name(*context.video(), "z"), 2);
    EXPECT_EQ(sprite_at(*context.video(), 2), nullptr); // names only

    // Setting names alone replaces the name list and leaves the definitions untouched: three
    // names, two distinct keys, and still the two definitions loaded above.
    context.set_sprites({"x", "y", "x"});
    EXPECT_EQ(context.video()->sprites.names.size(), 3u);
    EXPECT_EQ(context.video()->sprites.by_name.size(), 2u);
    EXPECT_EQ(id("y"), 1);
    EXPECT_EQ(context.video()->sprites.definitions.size(), 2u);
}

// The missing image is never tried: without a renderer the reload fails first, and so prints no
// load error.
TEST_F(SpriteIds, NoRendererNoTextures)
{
    context.load_sprites({sprite_from_image("a", "/no/such/image.png")});
    testing::internal::CaptureStderr();
    EXPECT_FALSE(context.reload_textures());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(cached_texture(*context.video(), 0), nullptr);
}

// Without a video state the calls do nothing, and none of them creates one.
TEST(SpriteCacheWithoutVideo, Nothing)
{
    BrindleContext context;
    context.load_sprites(store_of({"a"}));
    context.set_sprites({"a"});
    EXPECT_FALSE(context.reload_textures());
    EXPECT_EQ(context.video(), nullptr);
}

// A small image of its own: w x h pixels of one colour.
std::string write_image(const std::filesystem::path& path, int w, int h, Uint8 r)
{
    SDL_Surface* surface = SDL_CreateSurface(w, h, SDL_PIXELFORMAT_RGBA32);
    SDL_FillSurfaceRect(surface, nullptr, SDL_MapSurfaceRGBA(surface, r, 20, 30, 255));
    EXPECT_TRUE(SDL_SaveBMP(surface, path.string().c_str()));
    SDL_DestroySurface(surface);
    return path.string();
}

TEST_F(SpriteTextures, LoadedByIdAndReloaded)
{
    ASSERT_TRUE(create_own_window(context));
    const std::string a = write_image(assets() / "a.bmp", 3, 2, 200);
    const std::string b = write_image(assets() / "b.bmp", 5, 4, 100);
    // Ids follow the position in this list: 0 for "a", 1 for the sprite without an image, 2 for
    // "b" and 3 for the missing file.
    context.load_sprites({sprite_from_image("a", a), sprite_from_image("none", ""), sprite_from_image("b", b),
                          sprite_from_image("gone", (assets() / "gone.bmp").string())});
    testing::internal::CaptureStderr();
    // One unreadable image does not fail the reload; it is reported and its slot stays empty.
    ASSERT_TRUE(context.reload_textures());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_THAT(errors, HasSubstr("IMG_LoadTexture failed for " + (assets() / "gone.bmp").string() + ": "));
    const VideoState& video = *context.video();
    SDL_Texture* ta = cached_texture(video, 0);
    ASSERT_NE(ta, nullptr);
    EXPECT_EQ(ta->w, 3);
    EXPECT_EQ(ta->h, 2);
    EXPECT_EQ(cached_texture(video, 1), nullptr);
    ASSERT_NE(cached_texture(video, 2), nullptr);
    EXPECT_EQ(cached_texture(video, 2)->w, 5);
    EXPECT_EQ(cached_texture(video, 3), nullptr);
    // Starts as linear so that the check passes only if the texture really reports nearest.
    SDL_ScaleMode scale = SDL_SCALEMODE_LINEAR;
    SDL_GetTextureScaleMode(ta, &scale);
    EXPECT_EQ(scale, SDL_SCALEMODE_NEAREST);

    // A reload replaces what loads and keeps what no longer does.
    write_image(assets() / "a.bmp", 7, 1, 50);
    // The widths tell old textures from new ones: "a" must go from 3 to 7, while "b" keeps its 5
    // although its file is gone.
    std::filesystem::remove(assets() / "b.bmp");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(context.reload_textures());
    testing::internal::GetCapturedStderr();
    // Looked up again by id, because a pointer fetched before the reload may refer to a replaced
    // texture.
    ASSERT_NE(cached_texture(video, 0), nullptr);
    EXPECT_EQ(cached_texture(video, 0)->w, 7);
    ASSERT_NE(cached_texture(video, 2), nullptr);
    EXPECT_EQ(cached_texture(video, 2)->w, 5);

    clear_texture_cache(*context.video());
    EXPECT_EQ(cached_texture(video, 0), nullptr);
    EXPECT_TRUE(video.textures.empty());
}

} // namespace
