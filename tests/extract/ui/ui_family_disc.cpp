#include "ui_family_disc.h"

#include <gtest/gtest.h>

#include "extract/textures/texture_set_builder.h"
#include "game_tables_fixture.h"
#include "setup/game_source.h"

namespace uifamily_test {

namespace {

std::string ui_disc_text(const std::vector<std::uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

constexpr std::uint32_t kSheetRecords = 0x3F0000;

} // namespace

UiDisc::UiDisc()
{
    disc.xbe = tables_test::game_tables_xbe();
    context.out_dir = (dir / "data").string();
}

int UiDisc::add_asset(std::uint32_t kind, std::vector<std::int32_t> values,
                      const std::vector<std::uint8_t>& bytes, int binlink, const std::string& path)
{
    AssetRecord record;
    record.kind = kind;
    record.values = std::move(values);
    record.size = std::uint32_t(bytes.size());
    record.binlink = binlink;
    if (binlink >= 0) {
        if (containers.size() <= std::size_t(binlink))
            containers.resize(std::size_t(binlink) + 1);
        record.offset = std::uint32_t(containers[std::size_t(binlink)].size());
        containers[std::size_t(binlink)].insert(containers[std::size_t(binlink)].end(), bytes.begin(),
                                                bytes.end());
    } else {
        record.path = path;
        std::string disc_path = path.substr(3);
        for (char& c : disc_path)
            if (c == '\\')
                c = '/';
        add_file(disc_path, bytes);
    }
    disc.assets.push_back(record);
    stored.push_back(bytes);
    return int(disc.assets.size()) - 1;
}

void UiDisc::add_file(const std::string& disc_path, const std::vector<std::uint8_t>& bytes)
{
    qt_test::write_file(dir / "game" / disc_path, ui_disc_text(bytes));
}

void UiDisc::registry_row(std::int32_t id, std::int32_t slot, float x0, float y0, float x1, float y1, float w,
                          float h)
{
    const std::uint32_t record = kSheetRecords + 24 * std::uint32_t(id);
    tables_test::poke_u32(disc.xbe, 0x276598 + 8 * std::uint32_t(id), record);
    tables_test::poke_i32(disc.xbe, 0x276598 + 8 * std::uint32_t(id) + 4, slot);
    const float values[] = {x0, y0, x1, y1, w, h};
    for (int k = 0; k < 6; ++k)
        tables_test::poke_f32(disc.xbe, record + 4 * std::uint32_t(k), values[k]);
}

void UiDisc::open()
{
    for (std::size_t i = 0; i < containers.size(); ++i)
        qt_test::write_file(dir / "game/Media/binlink" / (disc.binlinks[i] + ".bin"),
                            ui_disc_text(containers[i]));
    std::filesystem::create_directories(dir / "game/Media");
    SourceFailure failure = SourceFailure::none;
    std::string error;
    EXPECT_TRUE(open_game_source(disc.source, (dir / "game").string(), failure, error)) << error;
}

std::vector<std::uint8_t> dxt1_set(const std::vector<std::pair<int, int>>& sizes, std::uint32_t seed)
{
    texset_test::FixtureSet set;
    for (const auto& [width, height] : sizes) {
        texset_test::FixtureTexture texture;
        texture.format = texset_test::format_word(texset_test::kCodeDxt1, 1);
        texture.size = texset_test::size_word(width, height);
        const int blocks = ((width + 3) / 4) * ((height + 3) / 4);
        for (int b = 0; b < blocks; ++b) {
            seed = seed * 1103515245u + 12345u;
            // Colour 0 above colour 1 (zero): index 0 everywhere is colour 0.
            texset_test::append_u16(texture.data, (seed >> 8) | 1);
            texset_test::append_u16(texture.data, 0);
            texset_test::append_u32(texture.data, 0);
        }
        set.textures.push_back(std::move(texture));
    }
    return texset_test::build_texture_set(set);
}

} // namespace uifamily_test
