/*
 * Reads weapon block assets and writes their attach points, frames and clip curves as text.
 * collect_weapon_block_ids gathers the ids from four tables in the executable; the two form
 * writers then load each asset and append its row or block. A block is reached through offsets
 * stored in its first words: the attach header at +4, the clip at +8 and the frames at +12. The
 * small block readers give 0 outside the asset, so damaged offsets yield zeros, while streams and
 * curves that run past the end are counted as warnings.
 */
#include "extract/fighters/weapon_blocks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <SDL3/SDL_log.h>

#include "extract/motion/motion_curve_text.h"
#include "extract/tables/float_format.h"
#include "setup/asset_source.h"

namespace extract {

namespace {

// The rows repeat the addresses and counts of the four block lists in fighters.cpp and have to
// agree with them.
struct WeaponBlockTable {
    std::uint32_t address;
    std::uint32_t entries;
};

// Weapon slots 0 to 3: arm A, arm B, back A, back B.
constexpr WeaponBlockTable kWeaponBlockTables[] = {
    {0x25AD28, 34}, {0x25ADB0, 34}, {0x25AF68, 37}, {0x25B000, 37}};
constexpr std::uint32_t kWeaponStreams = 4;
// Caps a stream whose stored point count is larger; the points form still shows the stored count.
constexpr std::uint32_t kWeaponPointLimit = 64;
// Three floats and the node number, 4 bytes each.
constexpr std::uint64_t kWeaponPointSize = 16;
// The distance between channel records; only the first 12 bytes of each are read here.
constexpr std::uint64_t kWeaponChannelSize = 60;
constexpr std::uint32_t kWeaponSlots = 12;
constexpr std::uint32_t kWeaponFramesTag = 2;
// Slot c's factor: y and z of rotate and translate go to the port frame.
constexpr float kWeaponSlotFactors[kWeaponSlots] = {1, 1, 1, 1, 1, -1, -1, 1, -1, -1, 1, 1};
// A group covers three slots in a row from first_slot: rotate takes 4, 5 and 6.
struct WeaponCurveGroup {
    const char* name;
    std::uint32_t first_slot;
};
// Slots 0, 10 and 11 are read past but not written.
constexpr WeaponCurveGroup kWeaponCurveGroups[] = {{"scale", 1}, {"rotate", 4}, {"translate", 7}};

// A field inside the asset, else 0; offsets are summed in 64 bits so none wraps round.
std::uint32_t block_u32(const std::vector<std::uint8_t>& bytes, std::uint64_t at)
{
    std::uint32_t value = 0;
    if (at + 4 <= bytes.size()) {
        std::memcpy(&value, bytes.data() + at, 4);
    }
    return value;
}

std::uint16_t block_u16(const std::vector<std::uint8_t>& bytes, std::uint64_t at)
{
    std::uint16_t value = 0;
    if (at + 2 <= bytes.size()) {
        std::memcpy(&value, bytes.data() + at, 2);
    }
    return value;
}

float block_f32(const std::vector<std::uint8_t>& bytes, std::uint64_t at)
{
    float value = 0.0f;
    if (at + 4 <= bytes.size()) {
        std::memcpy(&value, bytes.data() + at, 4);
    }
    return value;
}

// Kind 0 means no block. Both text functions ask this before they follow any offset.
bool holds_block(const std::vector<std::uint8_t>& bytes)
{
    return bytes.size() >= 4 && block_u32(bytes, 0) != 0;
}

// Attach stream k; false when a point would run past the end of the asset.
bool append_attach_stream(const std::vector<std::uint8_t>& bytes, std::uint32_t k, bool flip_z,
                          std::string& out)
{
    // The header's point count is shared by the streams, and each stream's offset counts from the
    // header, not from the start of the asset.
    const std::uint64_t h = block_u32(bytes, 4);
    const std::uint32_t points = block_u32(bytes, h + 4);
    const std::uint32_t offset = block_u32(bytes, h + 16 + 4 * std::uint64_t{k});
    // An absent stream is no error: nothing is appended and no warning results.
    if (points == 0 || offset == 0) {
        return true;
    }
    // p marks the end of the current point. With the header at 32 and a stream offset of 48, the
    // first point is bytes 80 to 95 and p is 96, so an asset of 96 bytes still holds it.
    std::uint64_t p = h + offset + kWeaponPointSize;
    for (std::uint32_t count = 0; count < points && count < kWeaponPointLimit;
         ++count, p += kWeaponPointSize) {
        if (bytes.size() < p) {
            // Points already appended stay in the text; only the rest of the stream is lost.
            return false;
        }
        const std::uint64_t at = p - kWeaponPointSize;
        float z = block_f32(bytes, at + 8);
        std::string z_text;
        if (flip_z) {
            z = -z;
            // Negating 0 gives -0, which compares equal to 0, so the text is a plain 0 without a
            // sign.
            z_text = z == 0.0f ? "0" : format_float_g9(z);
        } else {
            z_text = format_float_g9(z);
        }
        out += " (" + format_float_g9(block_f32(bytes, at)) + " " +
               format_float_g9(block_f32(bytes, at + 4)) + " " + z_text + " " +
               std::to_string(static_cast<std::int32_t>(block_u32(bytes, at + 12))) + ")";
    }
    return true;
}

void append_clip(std::int32_t id, const std::vector<std::uint8_t>& bytes, int& warnings, std::string& out)
{
    const std::uint32_t k = block_u32(bytes, 8);
    // Four zero words mean there is no clip. A clip offset beyond the asset reads as zeros too and
    // ends here as well.
    if (block_u32(bytes, k) == 0 && block_u32(bytes, std::uint64_t{k} + 4) == 0 &&
        block_u32(bytes, std::uint64_t{k} + 8) == 0 && block_u32(bytes, std::uint64_t{k} + 12) == 0) {
        return;
    }
    out += "\n    (clip " + std::to_string(block_u16(bytes, std::uint64_t{k} + 2));
    const std::uint16_t channels = block_u16(bytes, k);
    for (std::uint32_t ch = 0; ch < channels; ++ch) {
        // Channel records follow the clip's 4-byte head: channel 2 starts at k + 4 + 120.
        const std::uint64_t r = std::uint64_t{k} + 4 + kWeaponChannelSize * ch;
        const std::uint16_t channel_id = block_u16(bytes, r);
        const std::uint16_t mask = block_u16(bytes, r + 2);
        std::uint32_t value = block_u32(bytes, r + 4);
        std::uint32_t key = block_u32(bytes, r + 8);
        // The one 32-bit sum: the channel's offsets count from the clip.
        if (value != 0) {
            // An offset of 0 is left alone, since adding k would turn it into the address of the
            // clip's own head.
            value += k;
        }
        if (key != 0) {
            key += k;
        }
        // Shared by all slots of the channel, so a channel adds one warning at most, however many
        // of its curves fail.
        bool ok = true;
        std::string slots[kWeaponSlots];
        for (std::uint32_t c = 0; c < kWeaponSlots; ++c) {
            // Bit 14 stands for slot 0 and bit 3 for slot 11: a mask of 0x2000 has only slot 1,
            // the first scale curve.
            if ((mask & (1u << (14 - c))) != 0) {
                slots[c] = write_motion_curve_at(bytes, key, value, ok, kWeaponSlotFactors[c]);
            } else {
                slots[c] = "(none)";
            }
        }
        char head[48];
        std::snprintf(head, sizeof head, "\n      (channel %u 0x%x", unsigned{channel_id}, unsigned{mask});
        out += head;
        for (const WeaponCurveGroup& group : kWeaponCurveGroups) {
            out += " (";
            out += group.name;
            for (std::uint32_t s = group.first_slot; s < group.first_slot + 3; ++s) {
                out += " " + slots[s];
            }
            out += ")";
        }
        out += ")";
        if (!ok) {
            ++warnings;
            // The log names the channel by its position in the clip, whereas the text above holds
            // its stored id.
            SDL_Log("fighters: block %d channel %u runs past the file", id, ch);
        }
    }
    out += ")";
}

} // namespace

std::vector<std::int32_t> collect_weapon_block_ids(const XbeImage& xbe)
{
    std::vector<std::int32_t> ids;
    for (const WeaponBlockTable& table : kWeaponBlockTables) {
        for (std::uint32_t i = 0; i < table.entries; ++i) {
            const std::int32_t id = xbe_read_i32(xbe, table.address + 4 * i);
            // Entries of 0 or below name no block. A table holding 5, -1, 3, 5 gives 3, 5 after
            // the sort.
            if (id >= 1 && std::find(ids.begin(), ids.end(), id) == ids.end()) {
                ids.push_back(id);
            }
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::string weapon_muzzle_row(std::int32_t id, const std::vector<std::uint8_t>& bytes)
{
    if (!holds_block(bytes)) {
        return {};
    }
    std::string row = "  (" + std::to_string(id);
    // Stream 0 is written with z as stored. If it is cut short, the row keeps the points read so
    // far; the warning is counted by weapon_block_text.
    append_attach_stream(bytes, 0, false, row);
    return row + ")\n";
}

std::string weapon_block_text(std::int32_t id, const std::vector<std::uint8_t>& bytes, int& warnings)
{
    if (!holds_block(bytes)) {
        return {};
    }
    const std::uint32_t kind = block_u32(bytes, 0);
    const std::uint32_t h = block_u32(bytes, 4);
    std::string out = "  (block " + std::to_string(id) + " (points " +
                      std::to_string(block_u32(bytes, std::uint64_t{h} + 4)) + ")";
    for (std::uint32_t k = 0; k < kWeaponStreams; ++k) {
        out += "\n    (stream " + std::to_string(k);
        // Only stream 3 has its z negated.
        if (!append_attach_stream(bytes, k, k == 3, out)) {
            ++warnings;
        }
        out += ")";
    }
    // Kind decides what follows the streams: 1 has nothing more, 2 may have a clip, and 3 or above
    // may have frames before the clip.
    if (kind > 2) {
        const std::uint32_t f = block_u32(bytes, 12);
        if (block_u32(bytes, f) == kWeaponFramesTag) {
            // Stored frame numbers are one higher than those written: 10 gives 9. The subtraction
            // is unsigned, so a stored 0 wraps and the cast makes it -1.
            const auto open = static_cast<std::int32_t>(block_u32(bytes, std::uint64_t{f} + 4) - 1);
            const auto close = static_cast<std::int32_t>(block_u32(bytes, std::uint64_t{f} + 8) - 1);
            out += "\n    (frames " + std::to_string(open) + " " + std::to_string(close) + ")";
        }
    }
    if (kind >= 2) {
        append_clip(id, bytes, warnings, out);
    }
    return out + ")\n";
}

std::string write_weapon_muzzles(const GameDisc& disc, const std::vector<std::int32_t>& ids)
{
    std::string out =
        "(weapon-muzzles  ; weapon blocks' attach stream 0: (asset (x y z node) ...), port frame\n";
    for (const std::int32_t id : ids) {
        // An asset that holds no block gives an empty string, so its id doesn't appear.
        out += weapon_muzzle_row(id, read_asset_source(disc, id));
    }
    return out + ")\n";
}

std::string write_weapon_blocks(const GameDisc& disc)
{
    std::string out =
        "(weapon-blocks  ; (block asset (points n) (stream k (x y z node) ...) x 4 [(frames open "
        "close)] [(clip ...)]), port frame, see fighters\n";
    // Summed over all blocks, so that one closing log line gives the total.
    int warnings = 0;
    for (const std::int32_t id : collect_weapon_block_ids(disc.xbe)) {
        out += weapon_block_text(id, read_asset_source(disc, id), warnings);
    }
    if (warnings != 0) {
        SDL_Log("fighters: %d weapon block warnings", warnings);
    }
    return out + ")\n";
}

} // namespace extract
