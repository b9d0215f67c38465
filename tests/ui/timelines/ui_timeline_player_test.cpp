#include "ui/timelines/ui_timeline_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "ui/ui.h"

namespace {

// A Ui with textures 0..19 of 16 x 8 texels and the timeline under "t".
Ui player_ui(const Timeline& timeline)
{
    Ui ui;
    SheetImage image;
    image.rect = {0.0f, 0.0f, 16.0f, 8.0f};
    ui.sheets.images.assign(20, image);
    ui.timelines["t"] = timeline;
    return ui;
}

TimelinePlace player_place(std::int32_t depth, float x, float y, std::int32_t move = 0)
{
    TimelinePlace place;
    place.depth = depth;
    place.x = x;
    place.y = y;
    place.move = move;
    return place;
}

// A frame of the places, counted with one command more (the player's slots are one fewer).
TimelineFrame player_frame(std::vector<TimelinePlace> places, std::int32_t extra = 1)
{
    TimelineFrame frame;
    frame.command_count = std::int32_t(places.size()) + extra;
    frame.places = std::move(places);
    return frame;
}

// The x of the queued sprites, one draw after another.
std::vector<float> player_xs(Ui& ui, TimelinePlayer& player, int draws)
{
    std::vector<float> xs;
    for (int i = 0; i < draws; ++i) {
        ui.draw_list.clear();
        ui_timeline_draw(ui, player);
        xs.push_back(ui.draw_list.size() == 1 ? ui.draw_list[0].x : -1.0f);
    }
    return xs;
}

TEST(UiTimelinePlayer, FramesLastSixtyDivFpsDraws)
{
    struct Case {
        std::int32_t fps;
        std::vector<float> xs; // the left edge: x - 8 for a 16 wide sprite centred on x
    };
    const std::vector<float> at60 = {2, 2, 12, 22, 2, 2, 12, 22};
    const std::vector<float> at30 = {2, 2, 2, 12, 12, 22, 22, 2, 2, 2};
    const Case cases[] = {{60, at60}, {30, at30}, {24, at30}, {0, at60}, {-5, at60}, {120, at60}};
    for (const Case& c : cases) {
        Timeline timeline;
        timeline.fps = c.fps;
        timeline.sprites = {3};
        timeline.depths = {1};
        for (float x : {10.0f, 20.0f, 30.0f})
            timeline.frames.push_back(player_frame({player_place(1, x, 40.0f)}));
        Ui ui = player_ui(timeline);
        TimelinePlayer player;
        ui_timeline_start(ui, player, "t");
        ASSERT_TRUE(player.loaded);
        EXPECT_EQ(player_xs(ui, player, int(c.xs.size())), c.xs) << "fps " << c.fps;
    }
}

TEST(UiTimelinePlayer, StartAndUnknownNames)
{
    Timeline timeline;
    timeline.sprites = {3};
    timeline.depths = {1};
    timeline.frames.push_back(player_frame({player_place(1, 10.0f, 40.0f)}));
    Ui ui = player_ui(timeline);
    TimelinePlayer player;
    ui_timeline_start(ui, player, "t");
    ui_timeline_draw(ui, player);
    EXPECT_EQ(player.slots.size(), 1u);
    EXPECT_EQ(player.mode, 1);
    // A start with a name that gives nothing leaves the player empty and inactive.
    ui.file_packs.clear();
    testing::internal::CaptureStderr();
    ui_timeline_start(ui, player, "absent");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ui: no pack holds ui/timelines/absent.sexp\n");
    EXPECT_FALSE(player.loaded);
    EXPECT_EQ(player.timeline, nullptr);
    EXPECT_TRUE(player.slots.empty());
    EXPECT_EQ(player.mode, 0);
    ui.draw_list.clear();
    ui_timeline_draw(ui, player);
    EXPECT_TRUE(ui.draw_list.empty());
    EXPECT_EQ(player.mode, 0);
}

TEST(UiTimelinePlayer, NoFramesKeepsLooping)
{
    Timeline timeline;
    timeline.sprites = {3};
    timeline.depths = {1};
    Ui ui = player_ui(timeline);
    TimelinePlayer player;
    ui_timeline_start(ui, player, "t");
    std::vector<std::int32_t> modes;
    for (int i = 0; i < 4; ++i) {
        ui_timeline_draw(ui, player);
        modes.push_back(player.mode);
    }
    EXPECT_EQ(modes, (std::vector<std::int32_t>{1, 0, 1, 0}));
    EXPECT_TRUE(player.slots.empty());
    EXPECT_TRUE(ui.draw_list.empty());
}

TEST(UiTimelinePlayer, PlacesFindTheirSlotsByDepth)
{
    Timeline timeline;
    timeline.sprites = {3, 4, 5};
    timeline.depths = {1, 2, 2};
    // Three slots; a depth no part has changes nothing; the second place on depth 2 wins
    // and goes to the first part of that depth.
    TimelinePlace scaled = player_place(2, 50.0f, 60.0f);
    scaled.matrix = {0.0f, 2.0f, -3.0f, 0.0f};
    timeline.frames.push_back(
        player_frame({player_place(7, 1.0f, 1.0f), player_place(2, 5.0f, 5.0f), scaled}));
    Ui ui = player_ui(timeline);
    TimelinePlayer player;
    ui_timeline_start(ui, player, "t");
    ui_timeline_draw(ui, player);
    ASSERT_EQ(player.slots.size(), 3u);
    EXPECT_EQ(player.slots[0].key, -2);
    EXPECT_EQ(player.slots[2].key, -2);
    const SpriteDraw& s = player.slots[1];
    EXPECT_EQ(s.key, 0x10000 + 4);
    EXPECT_EQ(s.x, 50.0f);
    EXPECT_EQ(s.y, 60.0f);
    EXPECT_EQ(s.scale_x, 2.0f);
    EXPECT_EQ(s.scale_y, 3.0f);
    EXPECT_FLOAT_EQ(s.angle, std::numbers::pi_v<float> / 2.0f);
    EXPECT_EQ(s.blend, 262);
    EXPECT_EQ(s.src_x1, 16.0f);
    EXPECT_EQ(s.sheet_h, 8.0f);
    EXPECT_EQ(player.slot_marks, (std::vector<std::int32_t>{0, 2, 0}));
    // Queued centred on the place, on its source size.
    ASSERT_EQ(ui.draw_list.size(), 1u);
    EXPECT_EQ(ui.draw_list[0].flags & 0xCu, 0xCu);
    EXPECT_EQ(ui.draw_list[0].x, 50.0f - 16.0f * 2.0f / 2.0f);
    EXPECT_EQ(ui.draw_list[0].blend, 262);
}

TEST(UiTimelinePlayer, MovesAtTheOrigin)
{
    Timeline timeline;
    timeline.sprites = {3, 4, 5};
    timeline.depths = {2, 0, 6};
    TimelinePlace scaled = player_place(2, 50.0f, 60.0f);
    scaled.matrix = {2.0f, 0.0f, 0.0f, 2.0f};
    TimelinePlace stay = player_place(2, 0.0f, 0.0f, 1);
    stay.color = {0.5f, 1.0f, 0.25f, 0.0f};
    timeline.frames.push_back(player_frame({scaled}, 3));
    // Frame 1: the placed slot of depth 2 only takes its colour and loses its scale; the
    // never-placed slot of depth 6 is placed at the origin; the one of depth 0 stays missing.
    timeline.frames.push_back(
        player_frame({stay, player_place(0, 0.0f, 0.0f, 1), player_place(6, 0.0f, 0.0f, 1)}));
    Ui ui = player_ui(timeline);
    TimelinePlayer player;
    ui_timeline_start(ui, player, "t");
    ui_timeline_draw(ui, player); // start: frame 0
    ui_timeline_draw(ui, player); // frame 0 again
    ui_timeline_draw(ui, player); // frame 1
    ASSERT_EQ(player.slots.size(), 3u);
    const SpriteDraw& kept = player.slots[0];
    EXPECT_EQ(kept.key, 0x10000 + 3);
    EXPECT_EQ(kept.x, 50.0f);
    EXPECT_EQ(kept.y, 60.0f);
    EXPECT_EQ(kept.scale_x, 1.0f);
    EXPECT_EQ(kept.scale_y, 1.0f);
    EXPECT_EQ(kept.angle, 0.0f);
    EXPECT_EQ(kept.color, 0x7FFF3F00u); // 0.5 gives 127: truncated
    EXPECT_EQ(player.slots[1].key, -2);
    const SpriteDraw& placed = player.slots[2];
    EXPECT_EQ(placed.key, 0x10000 + 5);
    EXPECT_EQ(placed.x, 0.0f);
    EXPECT_EQ(placed.y, 0.0f);
    EXPECT_EQ(placed.blend, 266);
    EXPECT_EQ(ui.draw_list.size(), 2u + 1u + 1u); // one sprite, twice, then two
}

TEST(UiTimelinePlayer, ColourBytes)
{
    struct Case {
        std::array<float, 4> m;
        std::uint32_t colour;
    } const cases[] = {
        {{1.0f, 1.0f, 1.0f, 1.0f}, 0xFFFFFFFFu},
        {{0.5f, 0.5f, 0.5f, 0.5f}, 0x7F7F7F7Fu},
        {{0.0f, 0.999f, 0.004f, 0.2f}, 0x00FE0133u},
        {{2.0f, 1.5f, -0.5f, NAN}, 0xFE7E8100u}, // outside 0..1 the low byte of the truncation
    };
    for (const Case& c : cases) {
        Timeline timeline;
        timeline.sprites = {3};
        timeline.depths = {1};
        TimelinePlace place = player_place(1, 5.0f, 5.0f);
        place.color = c.m;
        timeline.frames.push_back(player_frame({place}));
        Ui ui = player_ui(timeline);
        TimelinePlayer player;
        ui_timeline_start(ui, player, "t");
        ui_timeline_draw(ui, player);
        ASSERT_EQ(player.slots.size(), 1u);
        EXPECT_EQ(player.slots[0].color, c.colour)
            << c.m[0] << " " << c.m[1] << " " << c.m[2] << " " << c.m[3];
    }
}

} // namespace
