/*
 * Converts the motion sets, a kind of binary asset, into text files, with one manifest line for
 * each file written. A set starts with a track count and a table of clip offsets; the length of
 * that table is inferred, and equal offsets become one numbered clip. Each clip's tracks are then
 * written through a curve reader that moves forward as it goes, so curves must be taken in stored
 * order. Damaged counts are cut or the set is dropped before the text can grow out of hand.
 * Warnings add up over all sets, and only a failed file write makes the run return false.
 */
#include "extract/motion/motion.h"

#include <cstdio>
#include <cstring>
#include <map>

#include <SDL3/SDL_log.h>

#include "extract/families.h"
#include "extract/motion/motion_curve_text.h"
#include "setup/asset_file_name.h"
#include "setup/asset_source.h"
#include "setup/extract_write.h"
#include "sexp/sexp_quote.h"

namespace extract {

namespace {

constexpr std::size_t kMotionAttachmentSize = 392; // 14 x 28: a leg attachment asset, not a set
constexpr std::size_t kMotionLeastSize = 12;
constexpr std::uint64_t kMotionTrackSize = 16;
// Each mask covers three bits, and any one of them brings in the group's whole triple of curves.
constexpr std::uint32_t kMotionRotateBits = 0x0700;
constexpr std::uint32_t kMotionTranslateBits = 0x00E0;
constexpr std::uint32_t kMotionStepsBits = 0x3800;

// One group of three curves, with a scale for each axis. The order of the rows in kMotionGroups is
// the order in which the curves lie in the streams, so it can't be changed freely.
struct MotionGroup {
    std::uint32_t bits;
    const char* name;
    float scales[3];
};

// Rotation and translation go to the port frame: y and z negated.
constexpr MotionGroup kMotionGroups[] = {
    {kMotionRotateBits, "rotate", {1.0f, -1.0f, -1.0f}},
    {kMotionTranslateBits, "translate", {1.0f, -1.0f, -1.0f}},
    {kMotionStepsBits, "steps", {1.0f, 1.0f, 1.0f}},
};

// The word at the offset, 0 when its four bytes pass the end.
std::uint32_t motion_u32(const std::vector<std::uint8_t>& bytes, std::uint64_t at)
{
    std::uint32_t value = 0;
    // The offset is 64 bits wide, so a stored 32-bit offset near its top can't wrap round and pass
    // this test.
    if (at + 4 <= bytes.size()) {
        std::memcpy(&value, bytes.data() + at, 4);
    }
    return value;
}

// The slot table runs up to the first clip, the smallest non-zero entry read before it.
std::uint32_t motion_slot_count(const std::vector<std::uint8_t>& bytes, std::int32_t asset, int& warnings)
{
    const std::uint64_t size = bytes.size();
    std::uint32_t m = 0;
    // Entries start after the track count at offset 4. With entries 16, 64 and 0, the smallest is
    // 16; the scan stops after the entry at 12, since the next would start at 16, and the result
    // is (16 - 4) / 4 = 3 slots.
    for (std::uint64_t p = 4;; p += 4) {
        if (p + 4 > size) {
            break;
        }
        const std::uint32_t v = motion_u32(bytes, p);
        if (v != 0 && (m == 0 || v < m)) {
            m = v;
        }
        // The limit may drop as smaller entries turn up, so it is tested again after each one.
        if (p + 4 >= size || (m != 0 && m <= p + 4)) {
            break;
        }
    }
    // No entry names a clip, so there is no offset to measure the table by.
    if (m == 0) {
        return 0;
    }
    if (m < 4) {
        // (m - 4) / 4 would wrap to about a billion slots.
        SDL_Log("motion: asset %d has a slot entry inside its slot table", asset);
        ++warnings;
        return 0;
    }
    std::uint32_t slots = (m - 4) / 4;
    // A first clip far past a short buffer names slots that can only read -1: keep the text
    // within a few bytes per byte of the set.
    if (slots > size) {
        SDL_Log("motion: asset %d: %u slots cut to %u", asset, slots, static_cast<std::uint32_t>(size));
        ++warnings;
        slots = static_cast<std::uint32_t>(size);
    }
    return slots;
}

void motion_append_int(std::string& out, long long value)
{
    out += std::to_string(value);
}

void motion_append_hex(std::string& out, std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    out += text;
}

void motion_write_track(const std::vector<std::uint8_t>& bytes, std::int32_t asset, std::int32_t clip,
                        std::uint32_t offset, std::uint32_t t, std::string& out, int& warnings)
{
    // Track records lie back to back from the clip's offset: track 2 of a clip at 0x40 is at 0x60,
    // with its flags at 0x64, key offset at 0x68 and value offset at 0x6C.
    const std::uint64_t record = std::uint64_t{offset} + kMotionTrackSize * t;
    const std::uint32_t flags = motion_u32(bytes, record + 4);
    MotionCurveReader reader{&bytes, motion_u32(bytes, record + 8), motion_u32(bytes, record + 12), true};
    out += "\n    (track ";
    motion_append_int(out, t);
    out += " (flags ";
    motion_append_hex(out, flags);
    out += ')';
    // A key offset of 0 marks the track null, but its flagged groups are still written, each curve
    // as "(none)".
    if (reader.key == 0) {
        out += " (null)";
    }
    // All groups share one reader, and each curve begins where the last one ended. A group without
    // its bits takes nothing from the streams. Flags of 0x0720 give three rotate curves and then
    // three translate curves.
    for (const MotionGroup& group : kMotionGroups) {
        if ((flags & group.bits) == 0) {
            continue;
        }
        out += "\n      (";
        out += group.name;
        for (const float scale : group.scales) {
            out += "\n        ";
            append_motion_curve(reader, scale, out);
        }
        out += ')';
    }
    out += ')';
    // Having both groups counts as a warning only; both have been written by now.
    if ((flags & kMotionTranslateBits) != 0 && (flags & kMotionStepsBits) != 0) {
        ++warnings;
    }
    // The track's text stays in place, with zeros for what lay past the end.
    if (!reader.ok) {
        SDL_Log("motion: asset %d clip %d track %u runs past the file", asset, clip, t);
        ++warnings;
    }
}

} // namespace

bool write_motion_set(const std::vector<std::uint8_t>& bytes, std::int32_t asset, const std::string& label,
                      MotionSetText& out, const ExtractContext* context)
{
    // Cleared first, so that a refused buffer leaves nothing from an earlier call in out.
    out = MotionSetText{};
    if (bytes.size() == kMotionAttachmentSize || bytes.size() < kMotionLeastSize) {
        return false;
    }
    std::uint32_t tracks = motion_u32(bytes, 0);
    // The most track records the buffer could hold: 1000 bytes have room for 62.
    const auto track_room = static_cast<std::uint32_t>(bytes.size() / kMotionTrackSize);
    if (tracks > track_room) {
        // A damaged count would give every clip billions of empty tracks.
        SDL_Log("motion: asset %d: %u tracks cut to %u", asset, tracks, track_room);
        ++out.warnings;
        tracks = track_room;
    }
    out.slots = motion_slot_count(bytes, asset, out.warnings);

    std::map<std::uint32_t, std::int32_t> clips; // offset -> number, numbered in slot order
    // A slot with a zero entry keeps -1.
    std::vector<std::int32_t> slot_clips(out.slots, -1);
    for (std::uint32_t i = 0; i < out.slots; ++i) {
        const std::uint64_t at = 4 + 4 * std::uint64_t{i};
        const std::uint32_t entry = motion_u32(bytes, at);
        if (at + 4 > bytes.size() || entry == 0) {
            continue;
        }
        // An offset seen before keeps its number, because emplace inserts nothing for it. Entries
        // 0x40, 0, 0x14, 0x40 give slot clips 0, -1, 1, 0.
        const auto found = clips.emplace(entry, static_cast<std::int32_t>(clips.size())).first;
        slot_clips[i] = found->second;
    }
    out.clips = clips.size();
    // Every clip holds its own track records, so a set whose clips' records pass its bytes is
    // damaged: written out, its clips would repeat the same bytes into gigabytes of text.
    if (static_cast<std::uint64_t>(out.clips) * tracks * kMotionTrackSize > bytes.size()) {
        SDL_Log("motion: asset %d: %zu clips of %u tracks pass its %zu bytes", asset, out.clips, tracks,
                bytes.size());
        out = MotionSetText{};
        out.warnings = 1;
        return false;
    }

    std::string& text = out.text;
    text += ";; motion set ";
    motion_append_int(text, asset);
    text += " (" + label + "), port frame, see tools/extract/motion\n";
    text += "(motion-set (asset ";
    motion_append_int(text, asset);
    text += ") (slots ";
    motion_append_int(text, out.slots);
    text += ") (tracks ";
    motion_append_int(text, tracks);
    text += ")\n  (slot-clips";
    for (const std::int32_t clip : slot_clips) {
        text += ' ';
        motion_append_int(text, clip);
    }
    text += ')';
    // The map runs by offset, not by number, so clip 1 at 0x14 is written before clip 0 at 0x40.
    // Readers must go by the number in each clip.
    for (const auto& [offset, number] : clips) {
        text += "\n  (clip ";
        motion_append_int(text, number);
        for (std::uint32_t t = 0; t < tracks; ++t) {
            // Checked at every track so that a long set stops soon after a cancel. The half-built
            // text and its warnings are dropped.
            if (context != nullptr && extract_cancelled(*context)) {
                out = MotionSetText{};
                return false;
            }
            motion_write_track(bytes, asset, number, offset, t, text, out.warnings);
            // Tracks may share their curves, so the bytes alone don't bound the text; no set
            // the cook can read is larger than this.
            if (text.size() > kMotionTextBytesMax) {
                SDL_Log("motion: asset %d: its text passes %llu bytes at clip %d track %u of %zu clips of "
                        "%u tracks",
                        asset, static_cast<unsigned long long>(kMotionTextBytesMax), number, t, out.clips,
                        tracks);
                out = MotionSetText{};
                out.warnings = 1;
                return false;
            }
        }
        text += ')';
    }
    text += ")\n";
    return true;
}

bool extract_motion(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest)
{
    int sets = 0;
    int warnings = 0;
    for (std::size_t index = 0; index < disc.assets.size(); ++index) {
        if (disc.assets[index].kind != kMotionAssetKind) {
            continue;
        }
        const auto asset = static_cast<std::int32_t>(index);
        if (!extract_asset_wanted(context, asset)) {
            continue;
        }
        const std::vector<std::uint8_t> bytes = read_asset_source(disc, asset);
        const std::string label = asset_label(disc, asset);
        MotionSetText set;
        const bool built = write_motion_set(bytes, asset, label, set, &context);
        // Added before the result is tested, so that dropped sets still show in the summary.
        warnings += set.warnings;
        if (!built) {
            continue;
        }
        std::string stem;
        std::string error;
        if (!asset_file_name(disc, asset, stem, error)) {
            // A name that would leave the motion folder: this set is passed over.
            SDL_Log("motion: %s", error.c_str());
            ++warnings;
            continue;
        }
        const std::string relative = "motion/" + stem + ".sexp";
        const ExtractWrite written = write_extract_file(context.out_dir, relative, set.text, error);
        // A refused write costs only this set, while a failed one ends the run.
        if (written == ExtractWrite::refused) {
            SDL_Log("motion: %s", error.c_str());
            ++warnings;
            continue;
        }
        if (written == ExtractWrite::failed) {
            SDL_Log("motion: can't write %s", relative.c_str());
            return false;
        }
        // Added only once the file is written, so the manifest lists no set that was passed over.
        manifest.entries.push_back("(motion-set (asset " + std::to_string(asset) + ") (source " +
                                   bsexp::sexp_quote_string(label) + ") (slots " + std::to_string(set.slots) +
                                   ") (clips " + std::to_string(set.clips) + ") (file " +
                                   bsexp::sexp_quote_string(relative) + "))");
        ++sets;
    }
    std::printf("motion: %d sets, %d warnings\n", sets, warnings);
    return true;
}

} // namespace extract
