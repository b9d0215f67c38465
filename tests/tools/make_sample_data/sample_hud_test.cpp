#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/hud/barks_table_load.h"
#include "battle/hud/battle_hud_state.h"
#include "battle/hud/hud_load.h"
#include "battle/scene/view_layout.h"
#include "packs/pack_builder.h"
#include "packs/pack_format.h"
#include "packs/pack_library.h"
#include "support/core_pack.h"
#include "support/shared_sample_data.h"
#include "support/test_support.h"
#include "ui/sprites/ui_images.h"
#include "ui/ui.h"

namespace {

namespace fs = std::filesystem;

// A picture's size from its PNG header (the IHDR chunk's big-endian width and height).
bool sample_hud_png_size(const fs::path& file, int& width, int& height)
{
    const std::string bytes = qt_test::read_file(file);
    if (bytes.size() < 24 || bytes.compare(12, 4, "IHDR") != 0)
        return false;
    const auto word = [&](std::size_t at) {
        return int(std::uint8_t(bytes[at])) << 24 | int(std::uint8_t(bytes[at + 1])) << 16 |
               int(std::uint8_t(bytes[at + 2])) << 8 | int(std::uint8_t(bytes[at + 3]));
    };
    width = word(16);
    height = word(20);
    return true;
}

// The sprite id, picture file and size of every "(image (id N) (file F) (rect 0 0 W H))" line.
struct SampleHudImage {
    int width = 0;
    int height = 0;
    std::string file;
};

struct SampleHudRect {
    float x0, y0, x1, y1;
};

bool sample_hud_overlap(const SampleHudRect& a, const SampleHudRect& b)
{
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The sample's HUD layout, read by the HUD's own table load from a core pack of the sample
// files: every table is found, and the one-, two- and four-view layouts each place the four
// gauges (energy bar and frame, durability bar and frame) with the two gauge pictures, every
// gauge at its full width inside the view's frame and apart from the others, so a capture
// tells them apart; the layouts' other places stay empty.
TEST(SampleHud, EachViewLayoutPlacesTheFourGaugesInsideItsView)
{
    qt_test::TempDir dir;
    fs::path data;
    std::string error;
    ASSERT_TRUE(qt_test::shared_sample_data(data, error)) << error;

    PackBuilder builder;
    for (const char* name :
         {"ui/layouts/hud.sexp", "ui/layouts/battle.sexp", "tables/identities.sexp", "tables/pilots.sexp",
          "tables/chips.sexp", "tables/reaction_profiles.sexp", "tables/barks.sexp"}) {
        const std::string text = qt_test::read_file(data / name);
        ASSERT_FALSE(text.empty()) << name;
        builder.add_entry(pack_kind_sexp, kPackNoId, name,
                          std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    const fs::path cooked = dir / "cooked";
    ASSERT_TRUE(qt_test::write_core_pack(builder, cooked, data, error)) << error;
    PackLibrary library;
    ASSERT_TRUE(library.open(data.string(), cooked.string(), error)) << error;
    Ui ui;
    ui.packs = &library;
    ui.data_folder = data.string();
    ui_build_file_index(ui, library);
    std::unique_ptr<hud::HudState> hud = std::make_unique<hud::HudState>();
    testing::internal::CaptureStderr();
    const bool loaded = hud::hud_tables_load(*hud, ui, error);
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(printed.find("hud: no table"), std::string::npos) << printed;
    // The fight's bark rules are read as a fight start reads them, and keep no request.
    hud::BarkTable barks;
    ASSERT_TRUE(hud::barks_table_load(barks, library.core(), error)) << error;
    for (const auto* chances : {&barks.chance_human, &barks.chance_fixed_opponent, &barks.chance_ai})
        for (const float chance : *chances)
            EXPECT_EQ(chance, 0.0f);

    // The image list names each gauge picture with its size; the file is that size.
    const std::string images = qt_test::read_file(data / "ui/images.sexp");
    const auto image_of = [&](int sprite) {
        SampleHudImage image;
        const std::string head = "(image (id " + std::to_string(sprite) + ") (file \"";
        const std::size_t at = images.find(head);
        if (at == std::string::npos)
            return image;
        const std::size_t start = at + head.size();
        image.file = images.substr(start, images.find('"', start) - start);
        int w = 0, h = 0;
        const std::size_t rect = images.find("(rect 0 0 ", start);
        if (rect != std::string::npos &&
            std::sscanf(images.c_str() + rect, "(rect 0 0 %d %d)", &w, &h) == 2 &&
            sample_hud_png_size(data / "ui/images" / image.file, image.width, image.height) &&
            (w != image.width || h != image.height))
            image.width = image.height = -1;
        return image;
    };

    struct Layout {
        const char* name;
        const hud::HudLayoutRows<hud::kHudLayoutRows>& rows;
        std::uint32_t seats;
        bool one_view;
    };
    const Layout layouts[] = {{"1p", hud->layout.layout_1p, 0x1u, true},
                              {"2p", hud->layout.layout_2p, 0x3u, false},
                              {"4p", hud->layout.layout_4p, 0xFu, false}};
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const ViewLayout views = view_layout_build(layout.seats, false);
        // A view's sprites are placed from its frame's corner less the safe inset (32, 16):
        // every frame's size is what its HUD may use.
        float width = 640.0f, height = 480.0f;
        for (int v = 0; v < views.views; ++v) {
            width = std::min(width, views.view[v].frame.w);
            height = std::min(height, views.view[v].frame.h);
        }
        // Rows 0 and 2 are the energy and durability bars, stretched by their full-value width
        // factors; rows 1 and 3 their frames.
        const float factors[4] = {layout.one_view ? 9.0f : 7.25f, 1.0f, layout.one_view ? 16.0f : 12.75f,
                                  1.0f};
        std::vector<SampleHudRect> placed;
        for (std::size_t r = 0; r < 4; ++r) {
            SCOPED_TRACE(r);
            const hud::HudLayoutRow& row = layout.rows[r];
            const SampleHudImage image = image_of(row.sprite);
            ASSERT_FALSE(image.file.empty()) << "sprite " << row.sprite << " is not in the image list";
            ASSERT_GT(image.width, 0) << image.file;
            EXPECT_EQ(image.file.rfind("hud/", 0), 0u) << image.file;
            const SampleHudRect rect{row.x, row.y, row.x + float(image.width) * row.scale_x * factors[r],
                                     row.y + float(image.height) * row.scale_y};
            EXPECT_GE(rect.x0, 32.0f);
            EXPECT_GE(rect.y0, 16.0f);
            EXPECT_LE(rect.x1, 32.0f + width);
            EXPECT_LE(rect.y1, 16.0f + height);
            EXPECT_EQ(row.color >> 24, 0xFFu) << "an opaque colour";
            for (const SampleHudRect& other : placed)
                EXPECT_FALSE(sample_hud_overlap(rect, other));
            placed.push_back(rect);
        }
        EXPECT_EQ(layout.rows[0].sprite, layout.rows[2].sprite) << "both bars are cut from one picture";
        EXPECT_EQ(layout.rows[1].sprite, layout.rows[3].sprite) << "both frames are one picture";
        EXPECT_NE(layout.rows[0].sprite, layout.rows[1].sprite);
        for (std::size_t r = 4; r < hud::kHudLayoutRows; ++r)
            EXPECT_EQ(layout.rows[r], hud::kEmptyHudLayoutRow) << "row " << r;
    }
}

} // namespace
