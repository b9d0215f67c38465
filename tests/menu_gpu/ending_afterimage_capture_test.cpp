// The ending fight's afterimage on lavapipe: a frame copied while the frame flag is on is drawn
// back over the live picture at the picture key and fades out step by step; the captures'
// centre pixels are read with ImageMagick. The fight's picture stands in as the scene's clear
// colour, which the frame copy takes (the menu sprites are drawn after it).
#include <gtest/gtest.h>

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_video.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "frontend/fight/ending_data.h"
#include "frontend/front_end.h"
#include "frontend/state_id.h"
#include "packs/pack_library.h"
#include "render/frame_params.h"
#include "render/renderer.h"
#include "render/scene_draw_list.h"
#include "render_gpu/support/gpu_fixture.h"
#include "story/sheet_image.h"
#include "support/core_pack.h"
#include "support/menu_files.h"
#include "support/test_support.h"
#include "ui/sprites/texture_keys.h"
#include "ui/sprites/ui_images.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/ui.h"
#include "ui/ui_frame.h"
#include "world/data/battle_data.h"
#include "world/world.h"

namespace {

namespace fs = std::filesystem;
using render_test::run_command;

// The fight's picture while it is copied, then the live one under the afterimage.
constexpr std::array<float, 3> kCopiedPicture = {1.0f, 0.5f, 0.25f};
constexpr std::array<float, 3> kLivePicture = {0.0f, 0.25f, 1.0f};
constexpr std::int32_t kFlashEvent = 9;

using Rgb = std::array<int, 3>;

class EndingCapture : public render_test::GpuTest {
protected:
    void open_packs()
    {
        PackBuilder core;
        qt_test::add_plain_texture(core, "ui/images/menu/plain.png", 0xFFFFFF);
        ASSERT_TRUE(qt_test::write_core_pack(core, dir / "packs", dir / "data", error)) << error;
        ASSERT_TRUE(library.open((dir / "data").string(), (dir / "packs").string(), error)) << error;
        ui.packs = &library;
        ui.data_folder = (dir / "data").string();
        ui_build_file_index(ui, library);
        ui.renderer = &renderer;
        ui.images = {"ui/images/menu/plain.png"};
        ui.sheets.images.assign(1, SheetImage{});
        ui.sheets.images[0].rect = {0.0f, 0.0f, 4.0f, 4.0f};
    }

    // The ending fight running with the first fighter in an event whose flash lasts 3 s.
    void set_up_fight()
    {
        front_end.world = world.get();
        front_end.state = state_number(StateId::kEndingData);
        front_end.states[std::size_t(front_end.state)].cadence = 60;
        front_end.screen.emplace<EndingScreen>();
        ending_data_enter(front_end, ui);
        std::get<EndingScreen>(front_end.screen).step = 1;
        front_end.fight.live = true;
        auto data = std::make_shared<BattleData>();
        data->scene_ending.loaded = 1;
        data->scene_ending.shots[kFlashEvent - SceneEnding::kFirstState].capture = 3 << 16;
        world->battle_data = data;
        world->fighters[0].in_use = 1;
        world->fighters[0].seat = 0;
        event(kFlashEvent, 1, 2.0f);
    }

    void event(std::int32_t number, std::int32_t phase, float seconds)
    {
        BattleSlotState& slot = world->battle_state.slots[0];
        slot.battle_state = number;
        slot.sub_phase = phase;
        slot.state_timer = std::int32_t(seconds * 65536.0f);
    }

    // One update at the Ui tick over a fight picture of one colour, drawn and captured; the
    // afterimage's alpha (-1 without one).
    float frame(std::int32_t tick, const std::array<float, 3>& picture, const fs::path& path)
    {
        ui.tick = tick;
        ui_begin_frame(ui);
        ending_data_update(front_end, ui);
        float alpha = -1.0f;
        for (const SpriteQuad& quad : ui.draw_list) {
            if (quad.key == kPictureKey)
                alpha = quad.alpha;
        }
        ui_draw_frame(ui);
        FrameParams params = renderer.default_frame;
        for (int k = 0; k < 3; ++k)
            params.clear_colour[k] = picture[std::size_t(k)];
        EXPECT_TRUE(renderer_draw_frame(renderer, params, SceneDrawList{}, path.string())) << SDL_GetError();
        return alpha;
    }

    Rgb centre(const fs::path& path)
    {
        std::string out;
        EXPECT_TRUE(run_command("convert '" + path.string() + "' -format '%[fx:int(255*p{320,240}.r+0.5)] " +
                                    "%[fx:int(255*p{320,240}.g+0.5)] %[fx:int(255*p{320,240}.b+0.5)]' info:",
                                out))
            << out;
        Rgb c{};
        EXPECT_EQ(std::sscanf(out.c_str(), "%d %d %d", &c[0], &c[1], &c[2]), 3) << out;
        return c;
    }

    void expect_near(const Rgb& got, const Rgb& want, const std::string& what)
    {
        for (int k = 0; k < 3; ++k)
            EXPECT_LE(std::abs(got[std::size_t(k)] - want[std::size_t(k)]), 3)
                << what << " channel " << k << ": " << got[std::size_t(k)] << " for " << want[std::size_t(k)];
    }

    qt_test::TempDir dir;
    PackLibrary library;
    Ui ui;
    FrontEnd front_end;
    std::unique_ptr<World> world = std::make_unique<World>();
};

TEST_F(EndingCapture, TheCopiedFrameFadesOutOverTheLivePicture)
{
    SDL_SetWindowSize(window, 640, 480);
    SDL_SyncWindow(window);
    ASSERT_TRUE(start()) << error;
    open_packs();
    set_up_fight();

    // The flashing event's last seconds: the frame flag copies each finished frame.
    EXPECT_EQ(frame(100, kCopiedPicture, dir / "copied.png"), -1.0f);
    EXPECT_TRUE(std::get<EndingScreen>(front_end.screen).frame_copy);
    const Rgb copied = centre(dir / "copied.png");

    // The next event: the copy stops and the last copied frame fades out over the live picture
    // for 2 x 3 ticks, its alpha (6 - elapsed - 1) / 6; at 6 only the live picture is left.
    event(kFlashEvent + 1, 0, 9.0f);
    const std::int32_t steps[] = {0, 1, 2, 3, 4, 5, 6};
    std::vector<std::pair<float, Rgb>> shots;
    for (const std::int32_t elapsed : steps) {
        const fs::path shot = dir / ("after_" + std::to_string(elapsed) + ".png");
        const float alpha = frame(101 + elapsed, kLivePicture, shot);
        EXPECT_FLOAT_EQ(alpha, elapsed < 6 ? float(6 - elapsed - 1) / 6.0f : -1.0f) << elapsed;
        EXPECT_FALSE(std::get<EndingScreen>(front_end.screen).frame_copy);
        shots.emplace_back(std::max(alpha, 0.0f), centre(shot));
    }
    const Rgb live = shots.back().second;
    EXPECT_NE(copied, live);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const float a = shots[i].first;
        Rgb want{};
        for (int k = 0; k < 3; ++k)
            want[std::size_t(k)] =
                int(std::lround(copied[std::size_t(k)] * a + live[std::size_t(k)] * (1.0f - a)));
        expect_near(shots[i].second, want, "elapsed " + std::to_string(steps[i]));
    }
    EXPECT_LT(ui.picture_slot.handle, 0) << "the slot is given back when the afterimage ends";
}

} // namespace
