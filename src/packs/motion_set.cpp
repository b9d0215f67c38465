/*
 * Reads, writes and checks animation clips, and supplies the channel functions that the fighter
 * table uses for its weapon clips. A set holds clips, a clip holds tracks, and a track holds nine
 * channels: rotate, translate and steps for three axes. Loading goes from pack_load_motion_set
 * through decode_motion_set to decode_pack_entry, with MotionSetCodec supplying the steps for this
 * type. The decode and encode functions must stay in step, since the payload has counts but no
 * field tags.
 */
#include "packs/motion_set.h"

#include "packs/entry_loader.h"

namespace {

struct MotionSetCodec {
    static void reset(MotionSet& out) { out = MotionSet{}; }
    static void decode(PackEntryReader& reader, MotionSet& out) { decode_motion_set_payload(reader, out); }
    static bool validate(const MotionSet& set, std::string& what) { return validate_motion_set(set, what); }
};

// Least payload bytes of a clip (its track count) and of a track (flags, null byte and
// nine channels): record counts are bounded by these, not by one byte per record.
constexpr std::uint32_t motion_clip_least_bytes = 4;
// 122 bytes: 4 for the flags, 1 for the null byte and nine channels of at least 13.
constexpr std::uint32_t motion_track_least_bytes = 4 + 1 + 9 * motion_channel_least_bytes;

} // namespace

// validate_motion_channel multiplies this by the key count, so a kind that falls to the default
// needs no values and passes with any number of keys.
std::uint32_t motion_values_per_key(std::uint32_t kind)
{
    switch (kind) {
    case kMotionChannelConstant:
    case kMotionChannelStep:
    case kMotionChannelLinear:
    case kMotionChannelCubic6:
        return 1;
    case kMotionChannelCubic8:
    case kMotionChannelCubicA:
        return 2;
    case kMotionChannelCubicC:
        return 3;
    default:
        return 0;
    }
}

// Times and values are separate arrays, each with its own count, so nothing here ties their
// lengths together; validate_motion_channel does that afterwards.
void read_motion_channel(PackEntryReader& reader, MotionChannel& channel)
{
    channel.kind = reader.read_u32();
    channel.present = reader.read_u8();
    reader.read_array(channel.times);
    reader.read_array(channel.values);
}

void write_motion_channel(PackEntryWriter& writer, const MotionChannel& channel)
{
    writer.u32(channel.kind).u8(channel.present).array(channel.times).array(channel.values);
}

void decode_motion_set_payload(PackEntryReader& reader, MotionSet& out)
{
    out.asset = reader.read_i32();
    reader.read_array(out.slot_clips);
    out.clips.resize(reader.read_record_count(motion_clip_least_bytes));
    for (std::vector<MotionTrack>& clip : out.clips) {
        // The inner count is bounded by the bytes left at this point, after the earlier clips have
        // been read. A clip with no tracks is valid and takes only its 4-byte count.
        clip.resize(reader.read_record_count(motion_track_least_bytes));
        for (MotionTrack& track : clip) {
            track.flags = reader.read_u32();
            track.null = reader.read_u8();
            // One axis at a time: rotate x, translate x, steps x, then the same for y and z. The
            // encoder must keep this interleaving.
            for (int axis = 0; axis < 3; ++axis) {
                read_motion_channel(reader, track.rotate[axis]);
                read_motion_channel(reader, track.translate[axis]);
                read_motion_channel(reader, track.steps[axis]);
            }
        }
    }
}

void encode_motion_set_payload(PackEntryWriter& writer, const MotionSet& set)
{
    writer.i32(set.asset).array(set.slot_clips).count(set.clips.size());
    for (const std::vector<MotionTrack>& clip : set.clips) {
        writer.count(clip.size());
        for (const MotionTrack& track : clip) {
            writer.u32(track.flags).u8(track.null);
            for (int axis = 0; axis < 3; ++axis) {
                write_motion_channel(writer, track.rotate[axis]);
                write_motion_channel(writer, track.translate[axis]);
                write_motion_channel(writer, track.steps[axis]);
            }
        }
    }
}

// Values beyond what the keys need are allowed; only too few fail. Five keys of kind 0xC000 need
// 15 values, so 14 are refused. A channel with present at 0 passes whatever it holds.
bool validate_motion_channel(const MotionChannel& channel, std::string& what)
{
    // Held in 64 bits so that the product with the key count is formed at that width.
    const std::uint64_t per_key = motion_values_per_key(channel.kind);
    if (channel.present != 0 && std::uint64_t{channel.times.size()} * per_key > channel.values.size()) {
        what = "a channel of kind " + std::to_string(channel.kind) + " has " +
               std::to_string(channel.times.size()) + " keys but " + std::to_string(channel.values.size()) +
               " values";
        return false;
    }
    return true;
}

bool validate_motion_set(const MotionSet& set, std::string& what)
{
    for (std::size_t c = 0; c < set.clips.size(); ++c) {
        for (std::size_t t = 0; t < set.clips[c].size(); ++t) {
            const MotionTrack& track = set.clips[c][t];
            // Goes group by group, not in payload order, so the failure reported is the first by
            // group and then by axis.
            for (const MotionChannel* group : {track.rotate, track.translate, track.steps}) {
                for (int axis = 0; axis < 3; ++axis) {
                    if (!validate_motion_channel(group[axis], what)) {
                        // Puts the position in front of the channel's own text, as in "clip 0
                        // track 4: a channel of kind 49152 has 5 keys but 14 values".
                        what = "clip " + std::to_string(c) + " track " + std::to_string(t) + ": " + what;
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

bool decode_motion_set(const PackFile& pack, const PackEntryRecord* entry, std::int32_t id, MotionSet& out,
                       std::string& error)
{
    return decode_pack_entry<MotionSet, MotionSetCodec>(pack, entry, "motion set", id, out, error);
}

bool pack_load_motion_set(const PackFile& pack, std::int32_t id, MotionSet& out, std::string& error)
{
    return decode_motion_set(pack, pack_file_find_by_id(pack, pack_kind_motion_set, id), id, out, error);
}
