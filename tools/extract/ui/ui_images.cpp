/*
 * Cuts sprites out of decoded texture sets by the rows of the executable's render registry, writes
 * each as a PNG and builds the index text alongside. For each row write_ui_images reads the sheet
 * record, finds a set and texture through the slot table or the portrait map, then clips, cuts,
 * writes and classifies the picture. A set is decoded once and kept for later rows. A row that
 * can't be resolved becomes an index entry and the run goes on, while a cancel or a failed write
 * ends it.
 */
#include "extract/ui/ui_images.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include <SDL3/SDL_log.h>

#include "extract/textures/read_texture_set.h"
#include "extract/ui/standard_images.h"
#include "extract/ui/ui_image_index.h"
#include "extract/ui/ui_timelines_text.h"
#include "setup/asset_source.h"
#include "setup/rgba_png.h"

namespace extract {

namespace {

// Two tables in the executable, the second starting right where the first ends: 0x1C42E8 + 28 *
// 0x28 = 0x1C4748. A record is an asset number and nine row numbers (4 + 9 * 4 = 0x28 bytes). Of
// each 0x1C-byte row the first five integers are read, as sprite ids. kPortraitRowLast is the last
// valid row number, not a count.
constexpr std::uint32_t kPortraitRecords = 0x1C42E8;
constexpr std::uint32_t kPortraitRecordSize = 0x28;
constexpr std::int32_t kPortraitRecordCount = 28;
constexpr std::uint32_t kPortraitRows = 0x1C4748;
constexpr std::uint32_t kPortraitRowSize = 0x1C;
constexpr std::int32_t kPortraitRowLast = 0xB3;

// What one set gave: how many pictures and the range of their sprite ids.
struct SetTally {
    std::int32_t images = 0;
    std::int32_t lowest = 0;
    std::int32_t highest = 0;
};

// A registry row is 8 bytes: the address of a sheet record, then the slot. The record holds six
// floats: the rectangle's two corners and the sheet's size. The id isn't checked here; the caller
// keeps it inside the registry.
ImageSheet read_registry_row(const XbeImage& xbe, std::int32_t id)
{
    const std::uint32_t row = kRenderRegistry + 8 * static_cast<std::uint32_t>(id);
    const std::uint32_t record = xbe_read_u32(xbe, row);
    ImageSheet sheet;
    sheet.id = id;
    sheet.slot = xbe_read_i32(xbe, row + 4);
    sheet.x0 = xbe_read_f32(xbe, record);
    sheet.y0 = xbe_read_f32(xbe, record + 4);
    sheet.x1 = xbe_read_f32(xbe, record + 8);
    sheet.y1 = xbe_read_f32(xbe, record + 12);
    sheet.width = xbe_read_f32(xbe, record + 16);
    sheet.height = xbe_read_f32(xbe, record + 20);
    return sheet;
}

// The sprite's texels of the picture: [left, right) x [top, bottom).
struct ImageCut {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Clipped in double before the sides are taken as integers, so no float, however large or
// not a number, can wrap; halves round away from zero.
bool clip_sheet_rect(const ImageSheet& sheet, const TexturePicture& picture, ImageCut& cut)
{
    const double x0 = std::round(double(sheet.x0));
    const double y0 = std::round(double(sheet.y0));
    const double x1 = std::round(double(sheet.x1));
    const double y1 = std::round(double(sheet.y1));
    // Tested before the clipping, which would hide it: std::max(0.0, NaN) gives 0 and
    // std::min(width, NaN) gives the width, so a bad side would pass for the picture's edge.
    if (std::isnan(x0) || std::isnan(y0) || std::isnan(x1) || std::isnan(y1))
        return false;
    // The limits are the decoded picture's own size; the sheet size in the record plays no part.
    // Sides -3.5 and 40.2 on a picture 32 wide round to -4 and 40 and clip to 0 and 32.
    const double left = std::max(0.0, x0);
    const double top = std::max(0.0, y0);
    const double right = std::min(double(picture.width), x1);
    const double bottom = std::min(double(picture.height), y1);
    // Catches reversed rectangles and those wholly off the picture: x0 = 40 on a width of 32 gives
    // 32 - 40 = -8. Past this test every side lies within the picture, so the casts below fit.
    if (right - left <= 0 || bottom - top <= 0)
        return false;
    cut.left = static_cast<std::int32_t>(left);
    cut.top = static_cast<std::int32_t>(top);
    cut.width = static_cast<std::int32_t>(right - left);
    cut.height = static_cast<std::int32_t>(bottom - top);
    return true;
}

// Copies row by row into a tightly packed buffer. The cut must come from clip_sheet_rect for this
// same picture, as nothing is checked here. With left 3 and top 2 on a picture 64 wide, the first
// row starts at byte 2 * 256 + 12 = 524.
std::vector<std::uint8_t> cut_sprite(const TexturePicture& picture, const ImageCut& cut)
{
    std::vector<std::uint8_t> out(std::size_t(cut.width) * std::size_t(cut.height) * 4);
    const std::size_t stride = std::size_t(picture.width) * 4;
    for (std::int32_t j = 0; j < cut.height; ++j) {
        const std::uint8_t* from =
            picture.rgba.data() + std::size_t(cut.top + j) * stride + std::size_t(cut.left) * 4;
        std::copy(from, from + std::size_t(cut.width) * 4,
                  out.data() + std::size_t(j) * std::size_t(cut.width) * 4);
    }
    return out;
}

// A texture set's slots {first, count}; false for an asset that fills none.
bool slot_set_values(const AssetRecord& record, std::int64_t& first, std::int64_t& count)
{
    if (record.kind != 3 || record.values.size() != 2)
        return false;
    // Handed out as 64-bit values so that the callers' first + count sums can't wrap at 32 bits.
    // first may be negative.
    first = record.values[0];
    count = record.values[1];
    return first <= kPortraitSlotBase - 1 && count > 0;
}

} // namespace

SlotTable make_slot_table(const GameDisc& disc)
{
    SlotTable table(kPortraitSlotBase);
    for (std::size_t asset = 0; asset < disc.assets.size(); ++asset) {
        std::int64_t first = 0;
        std::int64_t count = 0;
        if (!slot_set_values(disc.assets[asset], first, count))
            continue;
        // Starts past the textures whose slot would be negative and stops at the table's end.
        // First -2 and count 5 puts textures 2 to 4 in slots 0 to 2; first 530 and count 10 keeps
        // only textures 0 to 3.
        for (std::int64_t i = std::max<std::int64_t>(0, -first); i < count && first + i < kPortraitSlotBase;
             ++i)
            table[std::size_t(first + i)].push_back(
                {static_cast<std::int32_t>(asset), static_cast<std::int32_t>(i)});
    }
    return table;
}

SlotTexture find_slot_texture(const GameDisc& disc, const SlotTable& table, std::int32_t slot)
{
    if (slot >= 0) {
        if (std::size_t(slot) < table.size() && !table[std::size_t(slot)].empty())
            return table[std::size_t(slot)].front();
        return {-1, 0};
    }
    // The table has no negative slots, so the sets are searched directly, in the same
    // lowest-asset-first order. Slot -2 in a set with first -3 is texture 1.
    for (std::size_t asset = 0; asset < disc.assets.size(); ++asset) {
        std::int64_t first = 0;
        std::int64_t count = 0;
        if (slot_set_values(disc.assets[asset], first, count) && first <= slot && slot < first + count)
            return {static_cast<std::int32_t>(asset), static_cast<std::int32_t>(slot - first)};
    }
    return {-1, 0};
}

// Follows each record to its rows and each row to its sprites, skipping row numbers out of range
// and negative sprite ids. emplace leaves an existing key alone, which is what makes the first
// record win; assigning would let the last one win.
std::map<std::int32_t, std::int32_t> make_portrait_map(const XbeImage& xbe)
{
    std::map<std::int32_t, std::int32_t> map;
    for (std::int32_t r = 0; r < kPortraitRecordCount; ++r) {
        const std::uint32_t record = kPortraitRecords + kPortraitRecordSize * static_cast<std::uint32_t>(r);
        const std::int32_t asset = xbe_read_i32(xbe, record);
        for (std::uint32_t k = 0; k < 9; ++k) {
            const std::int32_t row = xbe_read_i32(xbe, record + 4 + 4 * k);
            if (row < 0 || row > kPortraitRowLast)
                continue;
            const std::uint32_t at = kPortraitRows + kPortraitRowSize * static_cast<std::uint32_t>(row);
            for (std::uint32_t s = 0; s < 5; ++s) {
                const std::int32_t sprite = xbe_read_i32(xbe, at + 4 * s);
                if (sprite >= 0)
                    map.emplace(sprite, asset);
            }
        }
    }
    return map;
}

// The asset must be a valid index into the disc's assets. A path without a backslash is taken
// whole, because npos + 1 wraps to 0.
std::string texture_set_name(const GameDisc& disc, std::int32_t asset)
{
    const AssetRecord& record = disc.assets[std::size_t(asset)];
    if (record.binlink >= 0 && std::size_t(record.binlink) < disc.binlinks.size())
        return disc.binlinks[std::size_t(record.binlink)];
    std::string name = record.path.substr(record.path.rfind('\\') + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.resize(dot);
    // The length is tested before the cut, so only a bare "_tex" stays as it is: "title_tex"
    // becomes "title" and "a_tex" becomes "a".
    if (name.size() > 4 && name.ends_with("_tex"))
        name.resize(name.size() - 4);
    return name;
}

std::string ui_image_art(std::int32_t slot, std::span<const std::uint8_t> rgba)
{
    // The slot rules come first and skip the colour count altogether.
    if (slot == 445 || slot == 446 || slot >= kPortraitSlotBase)
        return "portrait";
    if (slot == 475 || slot == 477)
        return "jacket";
    if (slot == 515)
        return "paint";
    // Only texels with alpha of 128 or more count, by their RGB alone, so colours hidden under
    // transparent texels don't sway the result.
    std::vector<std::uint32_t> colours;
    colours.reserve(rgba.size() / 4);
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        if (rgba[i + 3] >= 128)
            colours.push_back(std::uint32_t(rgba[i]) << 16 | std::uint32_t(rgba[i + 1]) << 8 | rgba[i + 2]);
    }
    const std::size_t opaque = colours.size();
    // std::unique drops only neighbouring repeats, so the sort has to come first.
    std::sort(colours.begin(), colours.end());
    const auto distinct = std::size_t(std::unique(colours.begin(), colours.end()) - colours.begin());
    // Up to 99999 opaque texels it takes 3000 distinct colours to be render; from 100000 on, 200
    // are enough. A picture with fewer than 3000 opaque texels, such as 50 x 50, is therefore
    // always flat, as is one with none.
    const std::size_t limit = opaque <= 99999 ? 2999 : 199;
    return distinct > limit ? "render" : "flat";
}

bool write_ui_images(const GameDisc& disc, const ExtractContext& context, const UiAssetUses& uses,
                     FamilyManifest& manifest, std::int32_t rows)
{
    rows = std::clamp(rows, 0, kRenderRegistryRows);
    const SlotTable slots = make_slot_table(disc);
    const std::map<std::int32_t, std::int32_t> portraits = make_portrait_map(disc.xbe);
    std::map<std::int32_t, std::vector<TexturePicture>> sets;
    std::map<std::int32_t, SetTally> tally;
    std::int32_t written = 0;
    std::int32_t unresolved = 0;
    std::string index = image_index_header();
    index.reserve(std::size_t(rows) * 160);
    for (std::int32_t id = 0; id < rows; ++id) {
        // A cancel leaves the PNGs already written in place, but no index is saved.
        if (extract_cancelled(context))
            return false;
        const ImageSheet sheet = read_registry_row(disc.xbe, id);
        // Asset -1 stands for no set, both here and from find_slot_texture, so one test below
        // serves both lookups.
        SlotTexture found{-1, 0};
        if (sheet.slot < kPortraitSlotBase) {
            found = find_slot_texture(disc, slots, sheet.slot);
        } else if (const auto portrait = portraits.find(id); portrait != portraits.end()) {
            // The map gives only the asset; the texture is the slot's distance from the base, so
            // slot 536 takes texture 2.
            found = {portrait->second, sheet.slot - kPortraitSlotBase};
        }
        if (found.asset == -1) {
            index += image_unresolved_form(sheet, ImageUnresolved::no_set);
            ++unresolved;
            continue;
        }
        auto set = sets.find(found.asset);
        if (set == sets.end()) {
            // A set that can't be read or decoded stays cached empty; its reason isn't shown.
            std::string error;
            set = sets.emplace(found.asset,
                               read_texture_set(read_asset_source(disc, found.asset), error, &context))
                      .first;
        }
        // This also covers a set cached empty, where even texture 0 is out of range.
        if (found.texture >= static_cast<std::int32_t>(set->second.size())) {
            index += image_unresolved_form(sheet, ImageUnresolved::texture_missing);
            ++unresolved;
            continue;
        }
        const TexturePicture& picture = set->second[std::size_t(found.texture)];
        ImageCut cut;
        if (!clip_sheet_rect(sheet, picture, cut)) {
            index += image_unresolved_form(sheet, ImageUnresolved::empty_rect);
            ++unresolved;
            continue;
        }
        const std::vector<std::uint8_t> sprite = cut_sprite(picture, cut);
        ResolvedImage image;
        image.set = texture_set_name(disc, found.asset);
        // Portrait sets get a parent folder of their own. The same relative path goes into the
        // index and the PNG's file name.
        const std::string folder = sheet.slot >= kPortraitSlotBase ? "portraits/" + image.set : image.set;
        image.file = folder + "/" + std::to_string(id) + ".png";
        // The error can be dropped because a missing folder makes the PNG write below fail, and
        // that is reported.
        std::error_code ignored;
        std::filesystem::create_directories(context.out_dir + "/ui/images/" + folder, ignored);
        if (!write_rgba_png(context.out_dir + "/ui/images/" + image.file, cut.width, cut.height,
                            sprite.data())) {
            SDL_Log("ui: can't write images/%s", image.file.c_str());
            return false;
        }
        ++written;
        // try_emplace does nothing for a set already tallied, and a new one starts at zero
        // pictures with both bounds at this id. The three updates below then suit both cases: ids
        // 7 and 12 end as 2 pictures, 7 to 12.
        auto [entry, first] = tally.try_emplace(found.asset, SetTally{0, id, id});
        entry->second.images += 1;
        entry->second.lowest = std::min(entry->second.lowest, id);
        entry->second.highest = std::max(entry->second.highest, id);
        image.width = cut.width;
        image.height = cut.height;
        image.asset = found.asset;
        image.texture = found.texture;
        image.art = ui_image_art(sheet.slot, sprite);
        index += image_resolved_form(sheet, image, uses);
    }
    // The map is ordered by asset number, so the set lines follow that order and not the order in
    // which sprites met the sets. Sets that gave no picture have no tally and no line.
    for (const auto& [asset, counts] : tally) {
        const AssetRecord& record = disc.assets[std::size_t(asset)];
        ImageSetLine line;
        line.asset = asset;
        line.set = texture_set_name(disc, asset);
        line.source = asset_label(disc, asset);
        // A set without its two slot values says so with an impossible first slot.
        line.first_slot = record.values.size() >= 2 ? record.values[0] : -1;
        line.slot_count = record.values.size() >= 2 ? record.values[1] : 0;
        line.images = counts.images;
        line.lowest_id = counts.lowest;
        line.highest_id = counts.highest;
        index += image_set_form(line, uses);
        manifest.entries.push_back(image_set_manifest_line(line));
    }
    // Must come before the index is saved, since the standard pictures are listed in the same
    // text.
    if (!write_standard_images(disc, context, index))
        return false;
    if (!write_image_index(context.out_dir, index))
        return false;
    // Added only once the index is on disk, so the manifest never names an index that failed to
    // write.
    manifest.entries.push_back(images_manifest_line(written, unresolved));
    std::printf("ui: %d sprite images from %zu texture sets, %d registry rows unresolved\n", written,
                tally.size(), unresolved);
    return true;
}

} // namespace extract
