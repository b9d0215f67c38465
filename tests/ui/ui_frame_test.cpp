/*
 * Runs ui_draw_frame on hand-filled Ui structs and reads back the sprite records the renderer
 * received. The path under test goes from a quad's key through the texture cache to a handle, then
 * through the screen offset or the anchor rules to its final place. Most tests seed the cache or
 * the slots themselves, so no pack or window is needed. The second half loads anchor files through
 * ui_load and checks which anchor screen a state or a drawn image selects.
 */
#include <gtest/gtest.h>

#include <ios>
#include <string>
#include <vector>

#include "packs/pack_library.h"
#include "render/frame_params.h"
#include "render/perf_state.h"
#include "render/renderer.h"
#include "render/renderer_views.h"
#include "render/sprite_batcher.h"
#include "support/core_pack.h"
#include "support/menu_files.h"
#include "support/test_support.h"
#include "ui/anchors/anchor_placement.h"
#include "ui/anchors/anchors_file.h"
#include "ui/anchors/ui_anchors.h"
#include "ui/sprites/texture_keys.h"
#include "ui/sprites/ui_textures.h"
#include "ui/ui.h"
#include "ui/ui_frame.h"

namespace {

// The default key of -1 means no texture. Such a quad is still drawn, so tests about placing need
// no texture set up.
SpriteQuad frame_quad(std::int32_t blend, std::uint32_t flags, std::int32_t key = -1)
{
    SpriteQuad quad;
    quad.key = key;
    quad.blend = blend;
    quad.flags = flags;
    quad.x = 100.0f;
    quad.y = 50.0f;
    quad.w = 8.0f;
    quad.h = 8.0f;
    return quad;
}

// The handle the renderer received for the first record of a key.
std::int32_t frame_received_handle(const Renderer& renderer, std::int32_t key)
{
    for (const SpriteRecord& record : renderer.sprites->records) {
        if (record.quad.key == key)
            return record.texture;
    }
    // -1 can't serve here, because it is the handle an untextured quad really gets. -100 means
    // that no record arrived.
    return -100;
}

TEST(UiFrame, TextureKeysResolveThroughTheCache)
{
    Renderer renderer;
    Ui ui;
    ui.renderer = &renderer;
    ui.data_folder = "/data/game";
    ui.images = {"ui/images/a.png", "ui/images/b.png"};
    // Cached slots answer the lookups, so the textures themselves need not exist.
    ui.texture_cache["ui/images/b.png"] = TextureSlot{7, 16, 8};
    ui.texture_cache["tex/set.tex"] = TextureSlot{11, 32, 32};
    ui.texture_cache["/data/gamer/set.tex"] = TextureSlot{12, 4, 4};
    ui.texture_cache["tex/pic.tex"] = TextureSlot{13, 4, 4};
    ui.textures_in_use[3] = "/data/game/tex/set.tex"; // the data folder and "/" dropped
    // The folder only counts when a "/" follows it: /data/game is the beginning of /data/gamer
    // too, but not a folder above it. This name is looked up as it stands and gives 12.
    ui.textures_in_use[4] = "/data/gamer/set.tex";    // only shares part of it: kept whole
    ui.textures_in_use[0x10005] = "tex/set.tex";      // not a texture-set key
    ui.textures_in_use[kPictureKey] = "tex/pic.tex";
    // The list stays in place for the draws further down, which change only the slots.
    ui.draw_list = {frame_quad(300, 0, 3),           frame_quad(300, 0, 4),
                    frame_quad(300, 0, 0x10005),     frame_quad(300, 0, kSpriteKeyBase + 1),
                    frame_quad(300, 0, kPictureKey), frame_quad(300, 0, -1)};
    ui_draw_frame(ui);
    struct Case {
        std::int32_t key;
        std::int32_t handle; // -100: not drawn
    };
    const Case cases[] = {
        {3, 11}, {4, 12}, {0x10005, -100}, {kSpriteKeyBase + 1, 7}, {kPictureKey, 13}, {-1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frame_received_handle(renderer, c.key), c.handle) << c.key;
    // The looked-up slot is also stored in the table under the key itself.
    EXPECT_EQ(ui.slots[std::size_t(kSpriteKeyBase + 1)], (TextureSlot{7, 16, 8}));

    // The movie frame wins over the story picture, which wins over the set's file.
    ui.picture_slot = TextureSlot{20, 640, 480};
    ui_draw_frame(ui);
    EXPECT_EQ(frame_received_handle(renderer, kPictureKey), 20);
    // The picture slot is still set, so 21 shows which of the two is preferred.
    ui.movie_slot = TextureSlot{21, 320, 240};
    ui_draw_frame(ui);
    EXPECT_EQ(frame_received_handle(renderer, kPictureKey), 21);
    // With both slots empty again the set's file has to come back: neither may stick from the
    // frame before.
    ui.movie_slot = TextureSlot{};
    ui.picture_slot = TextureSlot{};
    ui_draw_frame(ui);
    EXPECT_EQ(frame_received_handle(renderer, kPictureKey), 13);
}

TEST(UiFrame, FailedLookupsAreReportedOnceAndNeverRetried)
{
    Ui ui;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ui_find_texture(ui, "tex/missing.tex"), TextureSlot{});
    EXPECT_EQ(ui_find_texture(ui, "tex/missing.tex"), TextureSlot{});
    const std::string printed = testing::internal::GetCapturedStderr();
    // Both lines come from the first call, one from the search and one from the lookup. The second
    // call adds nothing.
    EXPECT_EQ(printed, "ui: no pack holds tex/missing.tex\nui: no texture tex/missing.tex in its pack\n");
    // The failure is stored as an empty slot under the name, and this entry is what keeps the
    // second call quiet. A timeline that can't be read, in contrast, leaves no entry.
    EXPECT_EQ(ui.texture_cache.count("tex/missing.tex"), 1u);
}

TEST(UiFrame, AnIndexWithoutAPictureIsNoLookup)
{
    Renderer renderer;
    Ui ui;
    ui.renderer = &renderer;
    // Index 0 is a gap of the images file: listed below a higher id, without a file.
    ui.images = {"", "ui/images/b.png"};
    ui.texture_cache["ui/images/b.png"] = TextureSlot{7, 16, 8};
    // The second quad is the control: a gap in the list must not stop the quads after it.
    ui.draw_list = {frame_quad(300, 0, kSpriteKeyBase), frame_quad(300, 0, kSpriteKeyBase + 1)};
    testing::internal::CaptureStderr();
    ui_draw_frame(ui);
    EXPECT_EQ(ui_find_texture(ui, ""), TextureSlot{});
    EXPECT_EQ(ui_texture_handle(ui, 0), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // An empty name isn't stored either, unlike a name that was searched for and not found.
    EXPECT_EQ(ui.texture_cache.count(""), 0u);
    EXPECT_EQ(frame_received_handle(renderer, kSpriteKeyBase), -100) << "left out, as a failed lookup is";
    EXPECT_EQ(frame_received_handle(renderer, kSpriteKeyBase + 1), 7);
}

// An image row with an empty file name is no picture: one line, not a search of the packs.
TEST(UiFrame, AnEmptyPictureNameIsNoPictureAndSaidOnce)
{
    Renderer renderer;
    Ui ui;
    ui.renderer = &renderer;
    // Two rows with the same name, drawn in two frames and then asked for directly. One line in
    // all shows that the report goes by name, not by row or frame.
    ui.images = {"ui/images/", "ui/images/"};
    ui.draw_list = {frame_quad(300, 0, kSpriteKeyBase), frame_quad(300, 0, kSpriteKeyBase + 1)};
    testing::internal::CaptureStderr();
    ui_draw_frame(ui);
    ui_draw_frame(ui);
    EXPECT_EQ(ui_find_texture(ui, "ui/images/"), TextureSlot{});
    EXPECT_EQ(ui_texture_handle(ui, 1), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ui: picture name is empty (ui/images/)\n");
    EXPECT_EQ(frame_received_handle(renderer, kSpriteKeyBase), -100);
    EXPECT_EQ(frame_received_handle(renderer, kSpriteKeyBase + 1), -100);
}

TEST(UiFrame, TextureHandles)
{
    Renderer renderer;
    Ui ui;
    ui.images = {"ui/images/a.png"};
    ui.texture_cache["ui/images/a.png"] = TextureSlot{5, 2, 2};
    // The texture is in the cache already, yet without a renderer there is no handle to give.
    EXPECT_EQ(ui_texture_handle(ui, 0), -1) << "no renderer";
    ui.renderer = &renderer;
    EXPECT_EQ(ui_texture_handle(ui, 0), 5);
    // One before the first image and, below, one past the last: both give -1, and the list is not
    // read out of range.
    EXPECT_EQ(ui_texture_handle(ui, -1), -1);
    EXPECT_EQ(ui_texture_handle(ui, 1), -1);
}

TEST(UiFrame, SlotsGrowWithDefaultsAndAreResetEveryFrame)
{
    Ui ui;
    // Index 547 needs a table of 548 entries. Those in between are filled with empty slots.
    ui_set_texture_slot(ui, 547, TextureSlot{3, 8, 8});
    ASSERT_EQ(ui.slots.size(), 548u);
    EXPECT_EQ(ui.slots[100], TextureSlot{});
    // There is no renderer here, and the slots are still reset.
    ui_draw_frame(ui);
    EXPECT_EQ(ui.slots.size(), 548u) << "the table keeps its length";
    EXPECT_EQ(ui.slots[547], TextureSlot{});
}

TEST(UiFrame, TheScreenAdjustMovesAllButTheFadeAndWholeScreenQuads)
{
    struct Case {
        std::int32_t blend;
        std::uint32_t flags;
        float x;
        float y;
    };
    // With the offset of 6 and -4, a quad at 100, 50 goes to 106, 46. Blend 0x7FFF and the flag
    // 0x10000000 keep a quad in place. Blend 32766, one less, and the flag 0x20000000 do not.
    const Case cases[] = {
        {300, 0, 106.0f, 46.0f},          {5000, 0x10, 106.0f, 46.0f},        {0x7FFF, 0, 100.0f, 50.0f},
        {300, 0x10000000, 100.0f, 50.0f}, {32766, 0x20000000, 106.0f, 46.0f},
    };
    for (const bool moved : {false, true}) {
        Renderer renderer;
        Ui ui;
        ui.renderer = &renderer;
        ui.screen_offset_x = moved ? 6 : 0;
        ui.screen_offset_y = moved ? -4 : 0;
        for (const Case& c : cases)
            ui.draw_list.push_back(frame_quad(c.blend, c.flags));
        // Put last, so that leaving it out doesn't shift the records against the cases.
        ui.draw_list.push_back(frame_quad(300, 0, kSpriteKeyBase + 3)); // no slot: not drawn
        const std::vector<SpriteQuad> drawn = ui.draw_list;
        // The time spent is added to a running total, so it is compared with its value before the
        // draw. Equal is allowed, as a short frame may not register.
        const std::uint64_t spent = perf_state().spans[kPerfSpanUi];
        ui_draw_frame(ui);
        const std::vector<SpriteRecord>& records = renderer.sprites->records;
        // Checked before the loop, which indexes the records by the cases.
        ASSERT_EQ(records.size(), std::size(cases));
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            EXPECT_EQ(records[i].quad.x, moved ? cases[i].x : 100.0f) << i;
            EXPECT_EQ(records[i].quad.y, moved ? cases[i].y : 50.0f) << i;
            EXPECT_EQ(records[i].quad.sequence, std::int32_t(i));
        }
        EXPECT_EQ(renderer.frame_offset[0], moved ? 6 : 0);
        EXPECT_EQ(renderer.frame_offset[1], moved ? -4 : 0);
        // The offset goes into the records only. If it went into the list, drawing the same list
        // again would move it twice.
        EXPECT_EQ(ui.draw_list, drawn) << "the draw list itself is not moved";
        EXPECT_GE(perf_state().spans[kPerfSpanUi], spent);
    }
}

TEST(UiFrame, TheLastUpdatesListIsDrawnAgainUntilTheNextBegins)
{
    Renderer renderer;
    Ui ui;
    ui.renderer = &renderer;
    ui.draw_list.push_back(frame_quad(300, 0));
    ui.model_shown = true;
    // Any size above 0 will do: these only give ui_begin_frame something to empty.
    ui.model_draws.records.resize(2);
    ui.model_draws.arena.resize(32);
    ui.model_draws.instances.resize(48);
    ui_draw_frame(ui);
    ui_draw_frame(ui);
    // Still one record after two draws: each frame builds the renderer's records anew instead of
    // adding to them.
    EXPECT_EQ(renderer.sprites->records.size(), 1u);
    ui_begin_frame(ui);
    EXPECT_TRUE(ui.draw_list.empty());
    EXPECT_TRUE(ui.model_draws.records.empty());
    EXPECT_TRUE(ui.model_draws.arena.empty());
    EXPECT_TRUE(ui.model_draws.instances.empty());
    EXPECT_FALSE(ui.model_shown);
    ui_draw_frame(ui);
    // An empty list also has to clear the records of the frame before, or the old sprite would
    // stay on screen.
    EXPECT_TRUE(renderer.sprites->records.empty());
}

// The frame clears to the Ui's ARGB word; the menus start on opaque black, as a frame the
// Ui never touched does.
TEST(UiFrame, TheFrameClearsToTheUisColour)
{
    Ui ui;
    FrameParams frame;
    // A wrong value on purpose, so the comparison shows that the call writes the colour rather
    // than leaving the default alone.
    frame.clear_colour[0] = 0.5f;
    ui_frame_clear_colour(ui, frame);
    const FrameParams untouched;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(frame.clear_colour[i], untouched.clear_colour[i]) << i;

    struct Case {
        std::uint32_t argb;
        float rgba[4];
    };
    // The word holds alpha in its top byte, the floats have it last. 0x80FF4000 splits into alpha
    // 128, red 255, green 64 and blue 0, each divided by 255. The last row has four different
    // bytes, so swapped channels can't go unnoticed.
    const Case cases[] = {
        {0xFF000000u, {0.0f, 0.0f, 0.0f, 1.0f}},
        {0x00FFFFFFu, {1.0f, 1.0f, 1.0f, 0.0f}},
        {0x80FF4000u, {1.0f, 64.0f / 255.0f, 0.0f, 128.0f / 255.0f}},
        {0xFF0000FFu, {0.0f, 0.0f, 1.0f, 1.0f}},
        {0x01020304u, {2.0f / 255.0f, 3.0f / 255.0f, 4.0f / 255.0f, 1.0f / 255.0f}},
    };
    for (const Case& c : cases) {
        ui.clear_colour = c.argb;
        ui_frame_clear_colour(ui, frame);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(frame.clear_colour[i], c.rgba[i]) << std::hex << c.argb << " channel " << i;
    }
}

TEST(UiFrame, SetScreenKeepsTheStateAndThePointersView)
{
    Renderer renderer;
    renderer.target_width = 1280;
    renderer.target_height = 720;
    Ui ui;
    ui.renderer = &renderer;
    ui_set_screen(ui, 12);
    EXPECT_EQ(ui.screen, 12);
    // The pointer gets its own copy of the view, which has to match the one the renderer uses for
    // view -1, or it would point beside what is drawn.
    EXPECT_EQ(ui.pointer.view, renderer_view_params(renderer, -1));
}

} // namespace

namespace {

// The anchors file ui_load reads, by the developer switch.
class UiFrameAnchorFile {
public:
    // The variable is set for as long as the object lives, so it has to be built before ui_load is
    // called.
    explicit UiFrameAnchorFile(const std::string& path)
    {
        setenv("GRAVELSTORM_DEV_ANCHOR_FILE", path.c_str(), 1);
    }
    // Leaves the variable unset rather than putting an earlier value back, so two of these must
    // not overlap.
    ~UiFrameAnchorFile() { unsetenv("GRAVELSTORM_DEV_ANCHOR_FILE"); }
    // A copy would unset the variable when it went away, while the first object still counted on
    // it.
    UiFrameAnchorFile(const UiFrameAnchorFile&) = delete;
    UiFrameAnchorFile& operator=(const UiFrameAnchorFile&) = delete;
};

// A data folder and a core pack with the smallest menu files, so ui_load gets to the anchors.
struct UiFrameMenuPacks {
    // Declared before the library, and so destroyed after it: the library goes first, then the
    // folder its packs were opened from.
    qt_test::TempDir dir;
    PackLibrary library;
    std::string error;

    // Writes the pack and then opens it. && stops at the first step that fails, and error then
    // holds that step's reason for the caller's message.
    bool open()
    {
        PackBuilder core;
        qt_test::add_menu_files(core, dir / "data");
        return qt_test::write_core_pack(core, dir / "packs", dir / "data", error) &&
               library.open((dir / "data").string(), (dir / "packs").string(), error);
    }
};

TEST(UiFrameAnchors, LoadReadsTheSwitchsFileOrSaysWhy)
{
    UiFrameMenuPacks packs;
    ASSERT_TRUE(packs.open()) << packs.error;
    const std::string data = (packs.dir / "data").string();
    qt_test::write_file(packs.dir / "a.sexp", "(screen menu (states 3) (region 0 0 160 480 left))\n");
    {
        // The block ends this object before the next one is built. If it lived on, its destructor
        // would remove the second setting.
        const UiFrameAnchorFile file((packs.dir / "a.sexp").string());
        Renderer renderer;
        Ui ui;
        std::string error;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(ui_load(ui, renderer, packs.library, nullptr, data, error)) << error;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_EQ(ui.anchors.size(), 1u);
        EXPECT_EQ(ui.anchors[0].name, "menu");
    }
    const std::string missing = (packs.dir / "none.sexp").string();
    const UiFrameAnchorFile file(missing);
    Renderer renderer;
    Ui ui;
    std::string error;
    testing::internal::CaptureStderr();
    // The anchors are optional: a file that can't be opened costs one line on stderr and an empty
    // list, and the load still succeeds.
    EXPECT_TRUE(ui_load(ui, renderer, packs.library, nullptr, data, error)) << error;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ui: anchors: can't open " + missing + "\n");
    EXPECT_TRUE(ui.anchors.empty());
}

TEST(UiFrameAnchors, TheShippedFileReadsWithoutAMessage)
{
    // A value from the environment would be used in place of the shipped file.
    unsetenv("GRAVELSTORM_DEV_ANCHOR_FILE");
    const std::string path = ui_anchors_path();
    EXPECT_TRUE(path.ends_with("/assets/ui/anchors.sexp")) << path;
    std::vector<AnchorScreen> anchors;
    std::string message;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(anchors_read_file(anchors, path, message)) << message;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const AnchorScreen* fight = anchor_screen_find(anchors, 6, nullptr);
    ASSERT_NE(fight, nullptr);
    EXPECT_TRUE(fight->uses_hud);
    // States 42 and 47 must give the very same screen as 6, so the pointers are compared.
    EXPECT_EQ(anchor_screen_find(anchors, 42, nullptr), fight);
    EXPECT_EQ(anchor_screen_find(anchors, 47, nullptr), fight);
    // State 160 has a screen without rules. That differs from having no screen, which would be
    // null, so the pointer is checked before it is used.
    ASSERT_NE(anchor_screen_find(anchors, 160, nullptr), nullptr);
    EXPECT_TRUE(anchor_screen_find(anchors, 160, nullptr)->rules.empty());
}

TEST(UiFrameAnchors, TheFramePlacesTheListByTheStatesScreen)
{
    Renderer renderer;
    renderer.target_width = 1280;
    renderer.target_height = 720;
    Ui ui;
    ui.renderer = &renderer;
    // Sized once, up front: ui.anchor_screen points into this vector, and growing it later could
    // leave that pointer dangling.
    ui.anchors.resize(2);
    ui.anchors[0].states = {3};
    AnchorRule left;
    left.has_area = true;
    left.area_x1 = 160.0f;
    left.area_y1 = 480.0f;
    left.kind = kAnchorLeft;
    ui.anchors[0].rules = {left};
    ui.anchors[1].states = {3};
    // Both screens claim state 3. This one also asks for image 9 to be drawn, so the state alone
    // selects the first.
    ui.anchors[1].shows = {9};
    ui_set_screen(ui, 3);
    EXPECT_EQ(ui.anchor_screen, &ui.anchors[0]);
    EXPECT_EQ(ui.pointer.anchor_screen, &ui.anchors[0]);
    ui_set_screen(ui, 4);
    // No screen lists state 4. The old pointer has to be cleared, or the rules of state 3 would go
    // on being used.
    EXPECT_EQ(ui.anchor_screen, nullptr);
    ui_set_screen(ui, 3);
    ui.draw_list = {frame_quad(300, 0)};
    // At x 40, y 50 the quad lies inside the left rule's area, 0..160 by 0..480.
    ui.draw_list[0].x = 40.0f;
    ui_draw_frame(ui);
    ASSERT_EQ(renderer.sprites->records.size(), 1u);
    // Taken from the renderer instead of written as a number, so the check follows whatever HUD
    // settings are the default.
    const float shift = renderer_view_params(renderer, -1).hud_shift;
    EXPECT_EQ(renderer.sprites->records[0].quad.x, 40.0f - shift);
    EXPECT_EQ(renderer.sprites->records[0].quad.anchor_mode, 2);

    // A frame drawing image 9 is placed by the show-list screen, where nothing moves.
    ui.draw_list.push_back(frame_quad(300, 0, kSpriteKeyBase + 9));
    ui.draw_list[0].x = 40.0f;
    ui_draw_frame(ui);
    // Image 9 has no file here, but its key in the list is enough. The screen is chosen again
    // while drawing, without another ui_set_screen, and the pointer's screen follows so that both
    // use the same rules.
    EXPECT_EQ(ui.anchor_screen, &ui.anchors[1]);
    EXPECT_EQ(ui.pointer.anchor_screen, &ui.anchors[1]);
    EXPECT_EQ(ui.placed_list[0].x, 40.0f);
}

} // namespace
