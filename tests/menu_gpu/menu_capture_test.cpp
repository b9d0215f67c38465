#include <gtest/gtest.h>

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_video.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/pc_config/glyph_art.h"
#include "frontend/pc_config/options_pages_draw.h"
#include "frontend/pc_config/options_services.h"
#include "packs/pack_library.h"
#include "pc/settings/pc_settings.h"
#include "render/renderer.h"
#include "render/scene_draw_list.h"
#include "render/swapchain.h"
#include "render_gpu/support/gpu_fixture.h"
#include "save/game_options.h"
#include "story/sheet_image.h"
#include "support/core_pack.h"
#include "support/menu_files.h"
#include "support/test_support.h"
#include "ui/sprites/ui_images.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"
#include "ui/ui_frame.h"
#include "ui/widgets/ui_fade.h"

namespace {

namespace fs = std::filesystem;
using render_test::run_command;

// The sprite's colour is one that 5:6:5 bits hold exactly.
constexpr std::uint32_t kCaptureSprite = 0xF88040;
constexpr std::uint32_t kCaptureFade = 0x2060C0;

std::string capture_words(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

std::string capture_hex(const std::vector<std::uint8_t>& bytes)
{
    std::string out;
    char two[3];
    for (const std::uint8_t b : bytes) {
        std::snprintf(two, sizeof two, "%02x", b);
        out += two;
    }
    return out;
}

// A Ui on a started renderer whose textures come from a core pack of plain BC1 textures.
class MenuCapture : public render_test::GpuTest {
protected:
    bool start_at(int w, int h)
    {
        SDL_SetWindowSize(window, w, h);
        SDL_SyncWindow(window);
        return start();
    }

    bool resize_to(int w, int h)
    {
        SDL_SetWindowSize(window, w, h);
        SDL_SyncWindow(window);
        return vk_build_swapchain(renderer);
    }

    // Writes the core pack and points the Ui at it and at the renderer.
    void open_packs(PackBuilder& core)
    {
        ASSERT_TRUE(qt_test::write_core_pack(core, dir / "packs", dir / "data", error)) << error;
        ASSERT_TRUE(library.open((dir / "data").string(), (dir / "packs").string(), error)) << error;
        ui.packs = &library;
        ui.data_folder = (dir / "data").string();
        ui_build_file_index(ui, library);
        ui.renderer = &renderer;
    }

    // The Ui's frame handed over, drawn and captured as the game loop draws a menu frame.
    void capture(const fs::path& path)
    {
        ui_draw_frame(ui);
        FrameParams frame = renderer.default_frame;
        frame.safe_area_scissor = 1;
        ASSERT_TRUE(renderer_draw_frame(renderer, frame, SceneDrawList{}, path.string())) << SDL_GetError();
        ASSERT_TRUE(fs::exists(path));
    }

    std::string identify(const std::string& format, const fs::path& path)
    {
        std::string out;
        EXPECT_TRUE(run_command("identify -format '" + format + "' '" + path.string() + "'", out)) << out;
        return capture_words(out);
    }

    // compare's count of pixels that differ by more than the fuzz.
    std::string differing(const std::string& a, const std::string& b, const char* fuzz)
    {
        std::string out;
        run_command(std::string("compare -metric AE -fuzz ") + fuzz + " " + a + " " + b + " null: 2>&1", out);
        return capture_words(out);
    }

    qt_test::TempDir dir;
    PackLibrary library;
    Ui ui;
};

// A 200 x 100 sprite of one 4 x 4 BC1 texture, and the screen fade half way out over it.
TEST_F(MenuCapture, AFadeAtHalfOpacityOverABc1Sprite)
{
    ASSERT_TRUE(start_at(640, 480)) << error;
    PackBuilder core;
    qt_test::add_plain_texture(core, "ui/images/menu/sprite.png", kCaptureSprite);
    qt_test::add_plain_texture(core, "ui/images/menu/fade.png", 0xFFFFFF);
    open_packs(core);
    ui.images.assign(std::size_t(kFadeTexture) + 1, std::string());
    ui.images[0] = "ui/images/menu/sprite.png";
    ui.images[std::size_t(kFadeTexture)] = "ui/images/menu/fade.png";
    ui.sheets.images.assign(std::size_t(kFadeTexture) + 1, SheetImage{});
    ui.sheets.images[0].rect = {0.0f, 0.0f, 4.0f, 4.0f};
    ui.sheets.images[std::size_t(kFadeTexture)].rect = {0.0f, 0.0f, 32.0f, 32.0f};

    // Two updates of a fade of 2 ticks: the first queues it clear, the second at half.
    ASSERT_TRUE(ui_begin_fade(ui, kCaptureFade, 2.0f));
    for (int update = 0; update < 2; ++update) {
        ui_begin_frame(ui);
        SpriteDraw sprite = ui_sprite(ui, 0);
        sprite.x = 200.0f;
        sprite.y = 150.0f;
        sprite.scale_x = 50.0f;
        sprite.scale_y = 25.0f;
        ui_draw_sprite(ui, sprite);
        ui_fade_step(ui);
    }
    ASSERT_EQ(ui.draw_list.size(), 2u);
    const std::uint32_t alpha = ui.draw_list[1].color >> 24;
    EXPECT_EQ(alpha, 127u);
    const fs::path shot = dir / "fade.png";
    capture(shot);
    EXPECT_EQ(identify("%w %h", shot), "640 480");

    std::string model;
    const std::string command = std::string(QT_SYSTEM_PYTHON3) + " " + QT_FADE_EXPECTED + " " +
                                capture_hex(qt_test::bc1_block_of(kCaptureSprite)) + " 2060c0 " +
                                std::to_string(alpha) + " 000000 200 150 200 100";
    ASSERT_TRUE(run_command(command, model)) << command;
    int c[10] = {};
    ASSERT_EQ(std::sscanf(model.c_str(), "%d %d %d %d %d %d %d %d %d %d", &c[0], &c[1], &c[2], &c[3], &c[4],
                          &c[5], &c[6], &c[7], &c[8], &c[9]),
              10)
        << model;
    const auto colour = [&](int at) {
        return "rgb(" + std::to_string(c[at]) + "," + std::to_string(c[at + 1]) + "," +
               std::to_string(c[at + 2]) + ")";
    };
    const fs::path expected = dir / "expected.png";
    std::string out;
    ASSERT_TRUE(run_command("/usr/bin/convert -size 640x480 'xc:" + colour(3) + "' -fill '" + colour(0) +
                                "' -draw 'rectangle " + std::to_string(c[6]) + "," + std::to_string(c[7]) +
                                " " + std::to_string(c[8]) + "," + std::to_string(c[9]) + "' PNG24:'" +
                                expected.string() + "'",
                            out))
        << out;
    // One level of rounding either way.
    EXPECT_EQ(differing("'" + shot.string() + "'", "'" + expected.string() + "'", "0.5%"), "0");
}

GlyphArt capture_glyph_art()
{
    GlyphArt art;
    art.loaded = true;
    const std::string letters = "ABCDEFGHIJKLMNOPRSTUVWXY0123456789:,.'-;x";
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const auto x0 = std::int32_t(i % 20) * 9;
        const Glyph g{100 + std::int32_t(i / 20), x0, x0 + 9, 18, 22};
        art.thin.glyphs[std::int8_t(letters[i])] = g;
        art.button.glyphs[std::int8_t(letters[i])] = g;
    }
    art.thin.baseline = 20;
    art.thin.space = 6;
    art.button.baseline = 10;
    art.button.space = 8;
    return art;
}

// The PICTURE page of the PC CONFIG screen, every image a plain texture of one of eight
// colours, at 4:3 and at 16:9 at the same scale: without anchors the wide picture is the
// narrow one between two black bars.
TEST_F(MenuCapture, AnOptionsPageAtFourThreeAndSixteenNine)
{
    ASSERT_TRUE(start_at(960, 720)) << error;
    PackBuilder core;
    constexpr std::uint32_t kColours[] = {0xF8F8F8, 0xF80000, 0x00FC00, 0x0000F8,
                                          0xF8FC00, 0x00FCF8, 0xF800F8, 0x808080};
    for (std::size_t i = 0; i < std::size(kColours); ++i)
        qt_test::add_plain_texture(core, "ui/images/plain/" + std::to_string(i) + ".png", kColours[i]);
    open_packs(core);
    constexpr std::size_t kImages = 4000;
    ui.images.resize(kImages);
    for (std::size_t id = 0; id < kImages; ++id)
        ui.images[id] = "ui/images/plain/" + std::to_string(id % std::size(kColours)) + ".png";
    ui_test::seed_texture_sizes(ui, kImages, 16.0f, 16.0f);

    OptionsServices quiet;
    quiet.save = [](PcSettings&) {};
    quiet.apply = [](PcSettings&, bool) {};
    quiet.reports_configured = [] { return true; };
    quiet.consent_state = [] { return 1; };
    quiet.set_consent = [](bool) {};
    set_options_services(&quiet);
    PcSettings settings;
    GameOptions options;
    FrontEnd front_end;
    front_end.pc_settings = &settings;
    front_end.game_options = &options;
    front_end.glyph_art = capture_glyph_art();
    front_end.state = 160;
    front_end.entered = true;
    screen_head(front_end.screen).step = 2;
    front_end.options.page = 1;
    front_end.options.items_focus = true;
    front_end.options.cursor = 2;
    ui_begin_frame(ui);
    options_pages_draw(front_end, ui, true);
    set_options_services(nullptr);
    ASSERT_GT(ui.draw_list.size(), 20u);

    const fs::path narrow = dir / "narrow.png";
    capture(narrow);
    ASSERT_TRUE(resize_to(1280, 720)) << SDL_GetError();
    const fs::path wide = dir / "wide.png";
    capture(wide);
    EXPECT_EQ(identify("%w %h", narrow), "960 720");
    EXPECT_EQ(identify("%w %h", wide), "1280 720");
    // The page is drawn: more than the black of an empty frame and a colour or two.
    EXPECT_GT(std::stoi(identify("%k", narrow)), 4);

    std::string out;
    const fs::path middle = dir / "middle.png";
    ASSERT_TRUE(run_command("/usr/bin/convert '" + wide.string() + "' -crop 960x720+160+0 +repage PNG24:'" +
                                middle.string() + "'",
                            out))
        << out;
    // The wider sprite area moves the half-pixel term of the mapping a little, so a sprite edge
    // may fall on the next column or row: a few edge pixels, where a shifted page would differ
    // in thousands.
    EXPECT_LT(std::stoi(differing("'" + middle.string() + "'", "'" + narrow.string() + "'", "0%")), 400);
    for (const char* bar : {"160x720+0+0", "160x720+1120+0"}) {
        SCOPED_TRACE(bar);
        const fs::path side = dir / "side.png";
        ASSERT_TRUE(run_command("/usr/bin/convert '" + wide.string() + "' -crop " + bar + " +repage PNG24:'" +
                                    side.string() + "'",
                                out))
            << out;
        EXPECT_EQ(identify("%[fx:maxima]", side), "0");
    }
}

} // namespace
