/*
 * Builds the made-up game copy the menu tests run on: an executable image in memory, containers,
 * loose files and an asset list. Loose files go to the temporary folder at once, but container
 * bytes stay in memory until open() writes them, so add every container asset before calling it.
 * dxt1_set makes texture sets to use as asset bytes.
 */
#include "ui_family_disc.h"

#include <gtest/gtest.h>

#include "game_tables_fixture.h"
#include "setup/game_source.h"

namespace uifamily_test {

namespace {

std::string ui_disc_text(const std::vector<std::uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Address of the first sheet record in the executable image; each takes 24 bytes.
constexpr std::uint32_t kSheetRecords = 0x3F0000;

// Writes little-endian, so 0x80000101 becomes 01 01 00 80. The four bytes must already exist.
void ui_disc_put(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

} // namespace

UiDisc::UiDisc()
{
    disc.xbe = tables_test::game_tables_xbe();
    // Only names the folder; a test that needs it creates it.
    context.out_dir = (dir / "data").string();
}

// Returns the asset's number, which indexes both disc.assets and stored, so the two must grow
// together.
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
        // Taken before the bytes are appended: after a first asset of 10 bytes, the second starts
        // at 10.
        record.offset = std::uint32_t(containers[std::size_t(binlink)].size());
        containers[std::size_t(binlink)].insert(containers[std::size_t(binlink)].end(), bytes.begin(),
                                                bytes.end());
    } else {
        record.path = path;
        // Drops a three-character root, so D:\Media\a.bin becomes Media/a.bin. A loose asset needs
        // a path at least that long, or substr throws.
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
    // Each 8-byte registry row holds the record's address, then the slot. For id 2 the row is at
    // 0x2765A8 and the record at 0x3F0030.
    const std::uint32_t record = kSheetRecords + 24 * std::uint32_t(id);
    tables_test::poke_u32(disc.xbe, 0x276598 + 8 * std::uint32_t(id), record);
    tables_test::poke_i32(disc.xbe, 0x276598 + 8 * std::uint32_t(id) + 4, slot);
    const float values[] = {x0, y0, x1, y1, w, h};
    for (int k = 0; k < 6; ++k)
        tables_test::poke_f32(disc.xbe, record + 4 * std::uint32_t(k), values[k]);
}

void UiDisc::open()
{
    // disc.binlinks must by now hold a name for each container.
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
    // Header (magic, count), one record offset and one palette reference a texture, the
    // 20-byte records, then each texture's blocks.
    const std::uint32_t count = std::uint32_t(sizes.size());
    // Two textures put the records at 24 and 44 and the first blocks at 64. The palette references
    // stay 0.
    const std::uint32_t records = 8 + 8 * count;
    std::vector<std::uint8_t> bytes(records + 20 * count, 0);
    ui_disc_put(bytes, 0, 0x80000101);
    ui_disc_put(bytes, 4, count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto [width, height] = sizes[i];
        const std::uint32_t record = records + 20 * i;
        ui_disc_put(bytes, 8 + 4 * i, record);
        // Blocks are appended as the loop runs, so the current size is where this texture's pixels
        // will start.
        ui_disc_put(bytes, record + 4, std::uint32_t(bytes.size()));
        ui_disc_put(bytes, record + 12, 0x0C << 8 | 1 << 16); // DXT1, one level
        // Sizes are stored less one, the height 12 bits up: 64 x 32 gives 0x1F03F.
        ui_disc_put(bytes, record + 16, std::uint32_t(width - 1) | std::uint32_t(height - 1) << 12);
        // Rounds up to whole blocks: 5 x 3 takes 2.
        const int blocks = ((width + 3) / 4) * ((height + 3) / 4);
        for (int b = 0; b < blocks; ++b) {
            seed = seed * 1103515245u + 12345u;
            // Colour 0 above colour 1 (zero), every index 0: a solid block of colour 0.
            const std::size_t at = bytes.size();
            bytes.resize(at + 8, 0);
            // Setting the low bit keeps colour 0 above zero, which selects DXT1's opaque
            // four-colour mode. The mask leaves colour 1 at zero.
            ui_disc_put(bytes, at, ((seed >> 8) | 1) & 0xFFFF);
        }
    }
    return bytes;
}

} // namespace uifamily_test
