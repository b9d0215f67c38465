#include <gtest/gtest.h>

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_video.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "packs/pack_format.h"
#include "packs/pack_library.h"
#include "render/renderer.h"
#include "render/scene_draw_list.h"
#include "render_gpu/support/gpu_fixture.h"
#include "story/sheet_image.h"
#include "support/core_pack.h"
#include "support/menu_files.h"
#include "support/test_support.h"
#include "ui/layouts/ui_numbers.h"
#include "ui/sprites/ui_images.h"
#include "ui/ui.h"
#include "ui/ui_frame.h"
#include "ui/widgets/ui_number_boxes.h"
#include "world/world.h"

namespace {

namespace fs = std::filesystem;
using render_test::run_command;

// A made-up number font: glyph k is an 8 x 8 picture (the separator 4 x 8) of 4 x 4 blocks,
// lit blocks in the glyph's colour and the rest black, image 10 + k, its advance 8 + k % 3.
constexpr std::int32_t kNumbersCaptureFirstImage = 10;
constexpr std::int32_t kNumbersCaptureFont = 3;
constexpr std::uint32_t kNumbersCaptureColours[] = {0xF80000, 0x00FC00, 0x0000F8, 0xF8FC00,
                                                    0x00FCF8, 0xF800F8, 0xF8F8F8};

struct NumbersCaptureGlyph {
    std::int32_t w = 8;
    std::int32_t h = 8;
    std::uint32_t mask = 0; // bit bx + 2 by: block (bx, by) lit
    std::uint32_t rgb = 0;
    std::int32_t advance = 0;
};

NumbersCaptureGlyph numbers_capture_glyph(std::int32_t k)
{
    NumbersCaptureGlyph g;
    g.w = k == kNumberGlyphSeparator ? 4 : 8;
    g.mask = k == kNumberGlyphSeparator ? 0x2u : std::uint32_t((k * 7 + 3) % 15 + 1);
    g.rgb = kNumbersCaptureColours[std::size_t(k) % std::size(kNumbersCaptureColours)];
    g.advance = g.w + k % 3;
    return g;
}

void numbers_capture_texture(PackBuilder& core, const std::string& name, const NumbersCaptureGlyph& g)
{
    std::vector<std::uint8_t> blocks;
    for (std::int32_t by = 0; by < g.h / 4; ++by) {
        for (std::int32_t bx = 0; bx < g.w / 4; ++bx) {
            const bool lit = (g.mask >> std::uint32_t(bx + (g.w / 4) * by) & 1u) != 0;
            const std::vector<std::uint8_t> block = qt_test::bc1_block_of(lit ? g.rgb : 0);
            blocks.insert(blocks.end(), block.begin(), block.end());
        }
    }
    PackBuilderEntry& entry = core.add_entry(pack_kind_texture, kPackNoId, name, std::move(blocks));
    entry.record.kind_words[0] = kPackTextureBc1;
    entry.record.kind_words[1] = std::uint32_t(g.w);
    entry.record.kind_words[2] = std::uint32_t(g.h);
    entry.record.kind_words[3] = 1;
    entry.record.kind_words[4] = 0;
}

std::string numbers_capture_words(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

class NumbersCapture : public render_test::GpuTest {
protected:
    qt_test::TempDir dir;
    PackLibrary library;
    Ui ui;
};

// A screen position mapped to window pixels as the sprite pass maps it in a 640 x 480 window:
// through the safe area (32, 16, 576 x 448) with its half-pixel term (as fade_expected.py).
double numbers_capture_edge(double units, double origin, double size)
{
    const double k = size * 0.5 - 0.5;
    const double ndc = (units - origin - k) / k + 1.0 / size;
    return origin + (ndc + 1.0) * 0.5 * size;
}

// The first and last pixel whose centre lies in [lo, hi).
std::pair<std::int32_t, std::int32_t> numbers_capture_covered(double lo, double hi)
{
    return {std::int32_t(std::ceil(lo - 0.5)), std::int32_t(std::ceil(hi - 0.5)) - 1};
}

// A BC1 end colour's channel (5 or 6 bits, kept in the top bits of c) as the decoder widens it.
std::int32_t numbers_capture_widen(std::uint32_t c, int bits)
{
    const std::uint32_t v = c >> (8 - bits);
    return std::int32_t((v << (8 - bits)) | (v >> (2 * bits - 8)));
}

// The ImageMagick -draw commands of one number's glyphs laid right to left from x, each lit
// block where the sprite pass puts it, in the glyph's colour times the number's colour.
std::string numbers_capture_draws(const std::string& text, std::int32_t right, std::int32_t y,
                                  std::uint32_t tint)
{
    std::string draws;
    std::int32_t x = right;
    for (auto c = text.rbegin(); c != text.rend(); ++c) {
        const std::int32_t k = *c == ','   ? kNumberGlyphSeparator
                               : *c == '.' ? kNumberGlyphPoint
                               : *c == '-' ? kNumberGlyphMinus
                                           : *c - '0';
        const NumbersCaptureGlyph g = numbers_capture_glyph(k);
        x -= g.advance;
        const auto channel = [&](int shift, int bits) {
            const double t = double((tint >> shift) & 0xFF) / 255.0;
            return std::to_string(
                std::lround(double(numbers_capture_widen((g.rgb >> shift) & 0xFF, bits)) * t));
        };
        const std::string colour = "rgb(" + channel(16, 5) + "," + channel(8, 6) + "," + channel(0, 5) + ")";
        for (std::int32_t by = 0; by < g.h / 4; ++by) {
            for (std::int32_t bx = 0; bx < g.w / 4; ++bx) {
                if ((g.mask >> std::uint32_t(bx + (g.w / 4) * by) & 1u) == 0)
                    continue;
                const double x0 = x + 4 * bx;
                const double y0 = y + 4 * by;
                const auto [px0, px1] = numbers_capture_covered(numbers_capture_edge(x0, 32.0, 576.0),
                                                                numbers_capture_edge(x0 + 4, 32.0, 576.0));
                const auto [py0, py1] = numbers_capture_covered(numbers_capture_edge(y0, 16.0, 448.0),
                                                                numbers_capture_edge(y0 + 4, 16.0, 448.0));
                draws += " -fill '" + colour + "' -draw 'rectangle " + std::to_string(px0) + "," +
                         std::to_string(py0) + " " + std::to_string(px1) + "," + std::to_string(py1) + "'";
            }
        }
    }
    return draws;
}

// The money box's 12,340 and a left-aligned -1.5 drawn from the made-up font on lavapipe,
// against the same glyph blocks drawn by ImageMagick where the number rules put them.
TEST_F(NumbersCapture, NumbersFromAMadeUpFont)
{
    SDL_SetWindowSize(window, 640, 480);
    SDL_SyncWindow(window);
    ASSERT_TRUE(start()) << error;
    PackBuilder core;
    constexpr std::size_t kImages = kNumbersCaptureFirstImage + 16;
    ui.images.assign(kImages, std::string());
    ui.sheets.images.assign(kImages, SheetImage{});
    LayoutTable table;
    table.name = "number_fonts";
    table.layout = "NumberFontEntry";
    table.font_rows.resize(std::size_t(16 * (kNumbersCaptureFont + 1)));
    for (std::int32_t k = 0; k < 14; ++k) {
        const NumbersCaptureGlyph g = numbers_capture_glyph(k);
        const std::size_t image = std::size_t(kNumbersCaptureFirstImage + k);
        ui.images[image] = "ui/images/glyphs/" + std::to_string(k) + ".png";
        ui.sheets.images[image].rect = {0.0f, 0.0f, float(g.w), float(g.h)};
        numbers_capture_texture(core, ui.images[image], g);
        table.font_rows[std::size_t(16 * kNumbersCaptureFont + k)] =
            NumberFontEntry{std::int32_t(image), g.advance};
    }
    ASSERT_TRUE(qt_test::write_core_pack(core, dir / "packs", dir / "data", error)) << error;
    ASSERT_TRUE(library.open((dir / "data").string(), (dir / "packs").string(), error)) << error;
    ui.packs = &library;
    ui.data_folder = (dir / "data").string();
    ui_build_file_index(ui, library);
    ui.renderer = &renderer;
    ui.layouts["font"] = LayoutFile{table};

    auto world = std::make_unique<World>();
    world->story.money = 1234;
    ui_begin_frame(ui);
    ui_draw_money_box(ui, *world, 264);
    const std::int32_t width = ui_draw_number_field(ui, kNumberMinus, -1, 100, 200, 264, -1.5f, 0xFFFFFFFFu,
                                                    3, 1, 1, kNumbersCaptureFont);
    // The measured width is that of "-1"; the decimals land left of x.
    const std::int32_t minus_one =
        numbers_capture_glyph(kNumberGlyphMinus).advance + numbers_capture_glyph(1).advance;
    EXPECT_EQ(width, -minus_one);
    ASSERT_EQ(ui.draw_list.size(), 6u + 4u);

    ui_draw_frame(ui);
    FrameParams frame = renderer.default_frame;
    frame.safe_area_scissor = 1;
    const fs::path shot = dir / "numbers.png";
    ASSERT_TRUE(renderer_draw_frame(renderer, frame, SceneDrawList{}, shot.string())) << SDL_GetError();

    const fs::path expected = dir / "expected.png";
    const std::string draws = numbers_capture_draws("12,340", 253, 49, 0xF0F0F0) +
                              numbers_capture_draws("-1.5", 100 + minus_one, 200, 0xFFFFFF);
    std::string out;
    ASSERT_TRUE(run_command(
        "/usr/bin/convert -size 640x480 xc:black" + draws + " PNG24:'" + expected.string() + "'", out))
        << out;
    run_command("compare -metric AE -fuzz 1% '" + shot.string() + "' '" + expected.string() + "' null: 2>&1",
                out);
    EXPECT_EQ(numbers_capture_words(out), "0");
    // The picture holds the glyphs at all: more than black.
    ASSERT_TRUE(run_command("identify -format '%k' '" + shot.string() + "'", out)) << out;
    EXPECT_GT(std::stoi(out), 4);
}

} // namespace
