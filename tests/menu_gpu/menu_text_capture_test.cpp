#include <gtest/gtest.h>

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_video.h>

#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "packs/pack_library.h"
#include "render/renderer.h"
#include "render/scene_draw_list.h"
#include "render_gpu/support/gpu_fixture.h"
#include "support/core_pack.h"
#include "support/menu_files.h"
#include "support/test_support.h"
#include "ui/sprites/ui_images.h"
#include "ui/text/text_block.h"
#include "ui/text/ui_glyph_codes.h"
#include "ui/text/ui_text.h"
#include "ui/text/ui_text_blocks.h"
#include "ui/ui.h"
#include "ui/ui_frame.h"

namespace {

namespace fs = std::filesystem;
using render_test::run_command;

// Pure colours, which a plain BC1 texture decodes exactly.
struct TextCaptureImage {
    std::int32_t id;
    std::uint32_t rgb;
    float w;
    float h;
};
constexpr TextCaptureImage kTextCaptureImages[] = {
    {3725, 0x0000FF, 200.0f, 100.0f}, // the box
    {3717, 0x00FF00, 40.0f, 20.0f},   // the left choice
    {3718, 0x00FFFF, 40.0f, 20.0f},   // its highlight
    {3715, 0xFFFFFF, 40.0f, 20.0f},   // the right choice
    {3716, 0xFF00FF, 40.0f, 20.0f},   // its highlight
};

std::string text_capture_words(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// ImageMagick's rectangle of the pixels x0..x1, y0..y1 in a colour.
std::string text_capture_rect(const char* colour, int x0, int y0, int x1, int y1)
{
    return std::string(" -fill '") + colour + "' -draw 'rectangle " + std::to_string(x0) + "," +
           std::to_string(y0) + " " + std::to_string(x1) + "," + std::to_string(y1) + "'";
}

class TextCapture : public render_test::GpuTest {
protected:
    void open_packs()
    {
        PackBuilder core;
        qt_test::add_plain_texture(core, "ui/images/font.png", 0xFFFFFF);
        for (const TextCaptureImage& image : kTextCaptureImages)
            qt_test::add_plain_texture(core, "ui/images/" + std::to_string(image.id) + ".png", image.rgb);
        ASSERT_TRUE(qt_test::write_core_pack(core, dir / "packs", dir / "data", error)) << error;
        ASSERT_TRUE(library.open((dir / "data").string(), (dir / "packs").string(), error)) << error;
        ui.packs = &library;
        ui.data_folder = (dir / "data").string();
        ui_build_file_index(ui, library);
        ui.renderer = &renderer;
        ui.textures_in_use[kGlyphFontKey] = "ui/images/font.png";
        ui.images.assign(4000, std::string());
        ui.sheets.images.assign(4000, SheetImage{});
        for (const TextCaptureImage& image : kTextCaptureImages) {
            ui.images[std::size_t(image.id)] = "ui/images/" + std::to_string(image.id) + ".png";
            ui.sheets.images[std::size_t(image.id)].rect = {0.0f, 0.0f, image.w, image.h};
        }
        // Four glyphs 10, 12, 14 and 16 wide.
        ui.font.advance = {10, 12, 14, 16};
        ui.font.left = {0, 0, 0, 0};
    }

    qt_test::TempDir dir;
    PackLibrary library;
    Ui ui;
};

// At 640 x 480 a menu unit is a pixel: two lines of text in their colours, and a message box
// opened with its choice buttons and the right one lit, against rectangles drawn by ImageMagick.
TEST_F(TextCapture, ALineOfTextAndAMessageBoxWithItsChoices)
{
    SDL_SetWindowSize(window, 640, 480);
    SDL_SyncWindow(window);
    ASSERT_TRUE(start()) << error;
    open_packs();

    TextBlock block;
    block.active = true;
    block.lines[0] = {3, 3};
    block.x = 240;
    block.y = 260;
    block.text_layer = 5;
    block.color = 0xFFFFFF00u;
    block.cx = 320.0f;
    block.cy = 300.0f;
    // Red glyphs 0 and 1, a break, then glyphs 2 and 3 in the palette's -16 green, at most 5
    // codes; then the box's six opening draws, the text showing from the seventh.
    for (int update = 0; update < 7; ++update) {
        ui_begin_frame(ui);
        const std::vector<std::int16_t> line = {0, 1, -2, -16, 2, 3, 0};
        ui_draw_text(ui, line, 100, 60, 0, 18, 18, 0xFFFF0000u, 5, 0);
        ui_draw_text_block_choice(ui, block, true);
    }
    ASSERT_TRUE(block.done);
    ui_draw_frame(ui);
    const fs::path shot = dir / "text.png";
    FrameParams frame = renderer.default_frame;
    frame.safe_area_scissor = 1;
    ASSERT_TRUE(renderer_draw_frame(renderer, frame, SceneDrawList{}, shot.string())) << SDL_GetError();

    // What was drawn, in drawing order; the palette's -16 is 0xFF66EE33.
    const struct {
        const char* colour;
        int x, y, w, h;
    } rects[] = {
        {"rgb(255,0,0)", 100, 60, 22, 18},      {"rgb(102,238,51)", 100, 78, 30, 18},
        {"rgb(0,0,255)", 220, 250, 200, 100},   {"rgb(0,255,0)", 223, 297, 40, 20},
        {"rgb(255,255,255)", 322, 297, 40, 20}, {"rgb(255,0,255)", 322, 297, 40, 20},
        {"rgb(255,255,0)", 240, 260, 32, 18},
    };
    std::string command = std::string(QT_SYSTEM_PYTHON3) + " " + QT_TEXT_EXPECTED;
    for (const auto& r : rects)
        command += " " + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," +
                   std::to_string(r.h);
    std::string pixels;
    ASSERT_TRUE(run_command(command, pixels)) << command;
    std::istringstream lines(pixels);
    std::string draw;
    for (const auto& r : rects) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ASSERT_TRUE(lines >> x0 >> y0 >> x1 >> y1) << pixels;
        draw += text_capture_rect(r.colour, x0, y0, x1, y1);
    }
    const fs::path expected = dir / "expected.png";
    std::string out;
    ASSERT_TRUE(run_command(
        "/usr/bin/convert -size 640x480 xc:black" + draw + " PNG24:'" + expected.string() + "'", out))
        << out;
    run_command("compare -metric AE -fuzz 1% '" + shot.string() + "' '" + expected.string() + "' null: 2>&1",
                out);
    EXPECT_EQ(text_capture_words(out), "0");
}

} // namespace
