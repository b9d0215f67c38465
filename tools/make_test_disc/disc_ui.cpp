/*
 * Adds a texture set of two sheets, the registry rows that cut cells from them, and a handful of
 * small loose pictures. The set goes in first, on the slots the rows then name; each row points to
 * a rectangle record that ui_registry_row puts in the executable's pool. The loose pictures are
 * written as TGA or BMP bytes according to their name. Any step that fails ends the work with
 * false, and nothing added before it is undone here.
 */
#include "make_test_disc/disc_ui.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kUiOwner = "ui";
constexpr std::uint32_t kUiRegistry = 0x276598;
constexpr int kUiSheetSide = 64;

void ui_append_u32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Keeps just the low 16 bits, so callers may pass a wider value unmasked.
void ui_append_u16(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Header, the record offsets, the 20-byte records, then each picture's DXT1 blocks.
std::vector<std::uint8_t> ui_texture_set(DiscRandom& random)
{
    constexpr std::uint32_t count = 2;
    constexpr int blocks = (kUiSheetSide / 4) * (kUiSheetSide / 4);
    std::vector<std::uint8_t> bytes;
    ui_append_u32(bytes, 0x80000101);
    ui_append_u32(bytes, count);
    const std::uint32_t records = 8 + 4 * count;
    for (std::uint32_t i = 0; i < count; ++i)
        ui_append_u32(bytes, records + 20 * i);
    for (std::uint32_t i = 0; i < count; ++i) {
        ui_append_u32(bytes, 0);
        // The records end at byte 56, so the first picture's 256 blocks start there and the
        // second's at 56 + 2048 = 2104.
        ui_append_u32(bytes, records + 20 * count + i * blocks * 8);
        ui_append_u32(bytes, 0);
        ui_append_u32(bytes, 0x0C << 8 | 1 << 16); // DXT1, one level
        ui_append_u32(bytes, std::uint32_t(kUiSheetSide - 1) | std::uint32_t(kUiSheetSide - 1) << 12);
    }
    for (std::uint32_t i = 0; i < count * blocks; ++i) {
        const auto colours = static_cast<std::uint32_t>(random.next());
        // Setting the top bit of the first colour and clearing it in the second keeps the first
        // larger, so each block is in DXT1's four-colour mode and has no transparent texels.
        ui_append_u16(bytes, colours | 0x8000);
        ui_append_u16(bytes, (colours >> 16) & 0x7FFF);
        ui_append_u32(bytes, static_cast<std::uint32_t>(random.next()));
    }
    return bytes;
}

struct UiPicture {
    const char* name;
    int width;
    int height;
    int depth;
};

// Every depth and row order the readers take.
constexpr UiPicture kUiPictures[] = {
    {"bump_light.tga", 16, 16, 24}, {"muteki01.tga", 8, 8, 32},       {"wave02.bmp", 6, 4, 8},
    {"yurayuraTest.bmp", 5, 3, 24}, {"env0.bmp", 4, 4, 32},           {"kagero_a01.bmp", 3, 3, 24},
    {"kagero_a02.bmp", 7, 2, 24},   {"hishakai_test1.tga", 4, 4, 24},
};

// The name's ending picks the format: .tga gives a TGA, anything else a BMP. TGA sides are written
// to one byte each, so they must stay below 256.
std::vector<std::uint8_t> ui_picture(const UiPicture& picture, DiscRandom& random)
{
    std::vector<std::uint8_t> bytes;
    const std::string name = picture.name;
    if (name.ends_with(".tga")) {
        bytes.assign(18, 0);
        // Type 2 is uncompressed true colour, which needs no colour map.
        bytes[2] = 2;
        bytes[12] = static_cast<std::uint8_t>(picture.width);
        bytes[14] = static_cast<std::uint8_t>(picture.height);
        bytes[16] = static_cast<std::uint8_t>(picture.depth);
        // 0x28 means eight alpha bits and rows from the top down; 0 means no alpha and rows from
        // the bottom up.
        bytes[17] = picture.depth == 32 ? 0x28 : 0;
        for (int i = 0; i < picture.width * picture.height * picture.depth / 8; ++i)
            bytes.push_back(static_cast<std::uint8_t>(random.next()));
        return bytes;
    }
    // BMP rows are padded to a multiple of 4 bytes: 5 texels at 24 bits take 15 bytes, stored as
    // 16.
    const int row = (picture.width * picture.depth / 8 + 3) / 4 * 4;
    // Only 8-bit pictures carry a colour table, 256 entries of 4 bytes, which moves their pixels
    // from byte 54 to 1078.
    const std::uint32_t table = picture.depth == 8 ? 256 * 4 : 0;
    const std::uint32_t pixels = 54 + table;
    bytes.push_back('B');
    bytes.push_back('M');
    ui_append_u32(bytes, pixels + std::uint32_t(row * picture.height));
    ui_append_u32(bytes, 0);
    ui_append_u32(bytes, pixels);
    ui_append_u32(bytes, 40);
    ui_append_u32(bytes, std::uint32_t(picture.width));
    // A positive height means the rows run from the bottom up.
    ui_append_u32(bytes, std::uint32_t(picture.height));
    ui_append_u16(bytes, 1);
    ui_append_u16(bytes, std::uint32_t(picture.depth));
    // These zeros include the compression field, meaning plain pixels, and the count of colours
    // used, which at 8 bits means the full 256.
    for (int i = 0; i < 6; ++i)
        ui_append_u32(bytes, 0);
    for (std::uint32_t i = 0; i < table; ++i)
        bytes.push_back(static_cast<std::uint8_t>(random.next()));
    for (int i = 0; i < row * picture.height; ++i)
        bytes.push_back(static_cast<std::uint8_t>(random.next()));
    return bytes;
}

// Registry row id on picture texture: an 8 x 8 cell of the sheet, left to right.
bool ui_registry_row(TestDisc& disc, std::int32_t id, std::int32_t texture, int cell)
{
    // The divisions are on integers, before the conversion: cell 10 lies at x 16, y 8.
    const float x = float(cell % 8 * 8);
    const float y = float(cell / 8 * 8);
    std::vector<std::uint8_t> record;
    for (const float value : {x, y, x + 8, y + 8, float(kUiSheetSide), float(kUiSheetSide)}) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        ui_append_u32(record, bits);
    }
    // The record is six floats: the cell's left, top, right and bottom, then the sheet's sides. An
    // address of 0 counts as failure, and the row is then left unwritten.
    const std::uint32_t at = disc.xbe().add_pool_bytes(kUiOwner, record, 4);
    // A row is 8 bytes, the record's address and then the slot, so row 1600 is at 0x279798.
    const std::uint32_t row = kUiRegistry + 8 * static_cast<std::uint32_t>(id);
    return at != 0 && disc.xbe().poke_u32(kUiOwner, row, at) &&
           disc.xbe().poke_u32(kUiOwner, row + 4, static_cast<std::uint32_t>(kTestDiscUiFirstSlot + texture));
}

} // namespace

bool add_ui_content(TestDisc& disc, DiscRandom& random)
{
    TestAsset set;
    set.kind = 3;
    set.path = "d:\\media\\binlink\\ui_set.xpr";
    set.bytes = ui_texture_set(random);
    set.binlink = 0;
    set.values = {kTestDiscUiFirstSlot, 2};
    if (disc.add_asset(kUiOwner, std::move(set)) < 0)
        return false;
    // 33 cells fill four lines of eight and one cell of the fifth, well inside the 64-texel sheet.
    for (int k = 0; k < 33; ++k)
        if (!ui_registry_row(disc, kTestDiscUiLetters + k, 0, k))
            return false;
    for (int k = 0; k < 23; ++k)
        if (!ui_registry_row(disc, kTestDiscUiDigits + k, 1, k))
            return false;
    // The systemdata family's pictures are the same files on a disc: one copy each.
    for (const UiPicture& picture : kUiPictures) {
        const std::string path = std::string("Media/systemdata/") + picture.name;
        // A picture already on the disc is kept, and no random values are drawn for it, so its
        // presence changes the bytes of the pictures after it.
        if (!disc.has_file(path) && !disc.add_file(kUiOwner, path, ui_picture(picture, random)))
            return false;
    }
    return true;
}
