/*
 * Cuts an MPEG program stream into packets and finds places in it by time. Decoding first gets the
 * pack and system headers, then steps over the payload handed out before, finds a wanted start
 * code, parses the packet header and returns a packet whose payload lies in the buffer. The
 * pending start code and the two packet lengths remember a step that ran out of data, so that a
 * later call resumes it. Start time, duration and seeking build on the same decoding: they jump in
 * the buffer and read time stamps.
 */
#include "audio/mpeg/mpeg_demux.h"

#include <cmath>
#include <utility>

namespace {

constexpr int start_pack = 0xBA;
constexpr int start_system = 0xBB;
// Longest header of a packet: length, stuffing aside, STD buffer, PTS and DTS.
constexpr std::uint64_t packet_header_bits = 128;
// Bytes kept free between the furthest seek target and the end of the data.
constexpr std::uint64_t seek_margin = 256;
constexpr int seek_rounds = 32;

bool wanted(int code)
{
    return code == mpeg_packet_private || (code >= mpeg_packet_audio_1 && code <= mpeg_packet_audio_4) ||
           code == mpeg_packet_video_1;
}

// 3 bits, marker, 15 bits, marker, 15 bits, marker: a 90 kHz count.
double read_time(MpegBuffer& buffer)
{
    // Widened before the shift, since 3 bits moved up by 30 need 33. Fields of 0, 2 and 24464 give
    // 65536 + 24464 = 90000, which is 1.0 second.
    std::uint64_t clock = static_cast<std::uint64_t>(mpeg_buffer_read(buffer, 3)) << 30;
    mpeg_buffer_skip(buffer, 1);
    clock |= static_cast<std::uint64_t>(mpeg_buffer_read(buffer, 15)) << 15;
    mpeg_buffer_skip(buffer, 1);
    clock |= mpeg_buffer_read(buffer, 15);
    mpeg_buffer_skip(buffer, 1);
    return static_cast<double>(clock) / 90000.0;
}

// Must follow every jump in the buffer: the lengths and the start code describe bytes at the old
// position, and a stale length would make skip_current skip payload that isn't there.
void forget_packets(MpegDemux& demux)
{
    demux.current_packet.length = 0;
    demux.next_packet.length = 0;
    demux.start_code = -1;
}

// Expects the buffer at the first payload byte. While the payload is incomplete, next_packet keeps
// its length, and that is how mpeg_demux_decode knows to come back here. The buffer isn't
// advanced; skip_current does that on the next call.
const MpegPacket* take_packet(MpegDemux& demux)
{
    MpegBuffer& buffer = *demux.buffer;
    if (!mpeg_buffer_has(buffer, demux.next_packet.length * 8)) {
        return nullptr;
    }
    demux.current_packet = demux.next_packet;
    demux.current_packet.data = buffer.bytes + (buffer.bit_index >> 3);
    demux.next_packet.length = 0;
    return &demux.current_packet;
}

const MpegPacket* decode_packet(MpegDemux& demux, int type)
{
    MpegBuffer& buffer = *demux.buffer;
    if (!mpeg_buffer_has(buffer, packet_header_bits)) {
        // The start code is already consumed, so it is kept for the next call, which would
        // otherwise search past this packet.
        demux.start_code = type;
        return nullptr;
    }
    demux.start_code = -1;
    demux.next_packet.type = type;
    // The length counts the bytes after itself, so each header field read below is taken off until
    // only the payload is left.
    std::int64_t length = mpeg_buffer_read(buffer, 16);
    length -= mpeg_buffer_skip_bytes(buffer, 0xFF);
    if (mpeg_buffer_read(buffer, 2) == 0x01) {
        // The STD field is 16 bits, 2 of them just read. Skipping 16 passes its other 14 and the 2
        // bits before the stamp flags.
        mpeg_buffer_skip(buffer, 16);
        length -= 2;
    }
    std::uint32_t stamps = mpeg_buffer_read(buffer, 2);
    if (stamps == 0x03) {
        demux.next_packet.pts = read_time(buffer);
        demux.last_decoded_pts = demux.next_packet.pts;
        // Steps over the 5 bytes of DTS. With the 4 bits before it and the 36 of read_time, the
        // PTS also takes 5 bytes, hence 10.
        mpeg_buffer_skip(buffer, 40);
        length -= 10;
    } else if (stamps == 0x02) {
        demux.next_packet.pts = read_time(buffer);
        demux.last_decoded_pts = demux.next_packet.pts;
        length -= 5;
    } else if (stamps == 0x00) {
        demux.next_packet.pts = -1.0;
        mpeg_buffer_skip(buffer, 4);
        length -= 1;
    } else {
        return nullptr;
    }
    // A length that its own header fields used up belongs to a damaged packet.
    if (length < 0) {
        return nullptr;
    }
    demux.next_packet.length = static_cast<std::uint64_t>(length);
    return take_packet(demux);
}

// Skips what is left of the packet handed out last, once it is whole in the buffer.
bool skip_current(MpegDemux& demux)
{
    if (demux.current_packet.length == 0) {
        return true;
    }
    if (!mpeg_buffer_has(*demux.buffer, demux.current_packet.length * 8)) {
        return false;
    }
    mpeg_buffer_skip(*demux.buffer, demux.current_packet.length * 8);
    demux.current_packet.length = 0;
    return true;
}

std::unique_ptr<MpegDemux> mpeg_demux_make(MpegBuffer& buffer, std::unique_ptr<MpegBuffer> owned)
{
    auto demux = std::make_unique<MpegDemux>();
    demux->buffer = &buffer;
    demux->owned_buffer = std::move(owned);
    mpeg_demux_has_headers(*demux);
    return demux;
}

// Judges a payload by the first picture header in it; false when none starts there. The bound i +
// 5 keeps at[5] inside the payload, and can't wrap for short ones as length - 5 would.
bool intra_picture_first(const MpegPacket& packet)
{
    for (std::uint64_t i = 0; i + 5 < packet.length; ++i) {
        const std::uint8_t* at = packet.data + i;
        if (at[0] == 0 && at[1] == 0 && at[2] == 1 && at[3] == 0) {
            // The picture type sits in the middle three bits, below two bits of the temporal
            // reference. 0x8B & 0x38 is 0x08, type 1, an intra picture; a predicted one gives
            // 0x10.
            return (at[5] & 0x38) == 0x08;
        }
    }
    return false;
}

// Turns an estimated offset into one inside the data. With a size of 1000 the top is 744; negative
// values and NaN give 0, and positive infinity gives the top.
std::int64_t clamp_position(double position, std::uint64_t size)
{
    double top = size > seek_margin ? static_cast<double>(size - seek_margin) : 0.0;
    if (!std::isfinite(position) || position < 0.0) {
        return position > 0.0 ? static_cast<std::int64_t>(top) : 0;
    }
    return static_cast<std::int64_t>(position < top ? position : top);
}

} // namespace

std::unique_ptr<MpegDemux> mpeg_demux_create(MpegBuffer& buffer)
{
    return mpeg_demux_make(buffer, nullptr);
}

std::unique_ptr<MpegDemux> mpeg_demux_create(std::unique_ptr<MpegBuffer> buffer)
{
    if (!buffer) {
        return nullptr;
    }
    // Taken before the move: the reference names the buffer itself, so it stays valid when the
    // pointer changes hands.
    MpegBuffer& held = *buffer;
    return mpeg_demux_make(held, std::move(buffer));
}

void mpeg_demux_destroy(std::unique_ptr<MpegDemux> demux)
{
    demux.reset();
}

// Can be called again until it succeeds. Each header found sets its own flag, and start_code marks
// one whose start was found but whose body was still short, so no search is repeated.
bool mpeg_demux_has_headers(MpegDemux& demux)
{
    if (demux.has_headers) {
        return true;
    }
    MpegBuffer& buffer = *demux.buffer;
    if (!demux.has_pack_header) {
        if (demux.start_code != start_pack && mpeg_buffer_find_start_code(buffer, start_pack) == -1) {
            return false;
        }
        demux.start_code = start_pack;
        // 4 marker bits, 36 of clock and 24 of rate with its markers: the whole body is present
        // before any of it is read.
        if (!mpeg_buffer_has(buffer, 64)) {
            return false;
        }
        demux.start_code = -1;
        if (mpeg_buffer_read(buffer, 4) != 0x02) {
            return false;
        }
        demux.system_clock_ref = read_time(buffer);
        mpeg_buffer_skip(buffer, 1 + 22 + 1);
        demux.has_pack_header = true;
    }
    if (!demux.has_system_header) {
        if (demux.start_code != start_system && mpeg_buffer_find_start_code(buffer, start_system) == -1) {
            return false;
        }
        demux.start_code = start_system;
        // 40 bits skipped, then 6, 5 and 5.
        if (!mpeg_buffer_has(buffer, 56)) {
            return false;
        }
        demux.start_code = -1;
        mpeg_buffer_skip(buffer, 16 + 24);
        demux.num_audio_streams = static_cast<std::int32_t>(mpeg_buffer_read(buffer, 6));
        mpeg_buffer_skip(buffer, 5);
        demux.num_video_streams = static_cast<std::int32_t>(mpeg_buffer_read(buffer, 5));
        demux.has_system_header = true;
    }
    demux.has_headers = true;
    return true;
}

int mpeg_demux_video_streams(MpegDemux& demux)
{
    return mpeg_demux_has_headers(demux) ? demux.num_video_streams : 0;
}

int mpeg_demux_audio_streams(MpegDemux& demux)
{
    return mpeg_demux_has_headers(demux) ? demux.num_audio_streams : 0;
}

const MpegPacket* mpeg_demux_decode(MpegDemux& demux)
{
    if (!mpeg_demux_has_headers(demux) || !skip_current(demux)) {
        return nullptr;
    }
    // The header of this packet was parsed earlier and only its payload was lacking.
    if (demux.next_packet.length != 0) {
        return take_packet(demux);
    }
    if (demux.start_code != -1) {
        return decode_packet(demux, demux.start_code);
    }
    int code = -1;
    do {
        code = mpeg_buffer_next_start_code(*demux.buffer);
        if (code == -1) {
            return nullptr;
        }
    } while (!wanted(code));
    return decode_packet(demux, code);
}

void mpeg_demux_rewind(MpegDemux& demux)
{
    mpeg_buffer_rewind(*demux.buffer);
    forget_packets(demux);
}

void mpeg_demux_buffer_seek(MpegDemux& demux, std::uint64_t position)
{
    mpeg_buffer_seek(*demux.buffer, position);
    forget_packets(demux);
}

bool mpeg_demux_has_ended(const MpegDemux& demux)
{
    return mpeg_buffer_has_ended(*demux.buffer);
}

// Replaces the counts with what occurs in the data, each audio id counted once and video at most
// once. The position is restored at the end, which also drops any pending packet.
bool mpeg_demux_probe(MpegDemux& demux, std::uint64_t byte_count)
{
    MpegBuffer& buffer = *demux.buffer;
    std::uint64_t from = mpeg_buffer_tell(buffer);
    bool audio[4] = {};
    bool video = false;
    while (mpeg_buffer_tell(buffer) - from < byte_count) {
        int code = mpeg_buffer_next_start_code(buffer);
        if (code == -1) {
            break;
        }
        if (code == mpeg_packet_video_1) {
            video = true;
        } else if (code >= mpeg_packet_audio_1 && code <= mpeg_packet_audio_4) {
            audio[code - mpeg_packet_audio_1] = true;
        }
    }
    demux.num_video_streams = video ? 1 : 0;
    demux.num_audio_streams = 0;
    for (bool found : audio) {
        demux.num_audio_streams += found ? 1 : 0;
    }
    mpeg_demux_buffer_seek(demux, from);
    return demux.num_video_streams + demux.num_audio_streams > 0;
}

// Scans from the beginning for the first stamp of the type, then returns to where the buffer was.
// A failed scan leaves -1, so the next call tries again.
double mpeg_demux_start_time(MpegDemux& demux, int type)
{
    if (demux.start_time != -1.0) {
        return demux.start_time;
    }
    std::uint64_t from = mpeg_buffer_tell(*demux.buffer);
    mpeg_demux_rewind(demux);
    while (const MpegPacket* packet = mpeg_demux_decode(demux)) {
        if (packet->type == type && packet->pts != -1.0) {
            demux.start_time = packet->pts;
            break;
        }
    }
    mpeg_demux_buffer_seek(demux, from);
    return demux.start_time;
}

double mpeg_demux_duration(MpegDemux& demux, int type)
{
    std::uint64_t size = mpeg_buffer_size(*demux.buffer);
    // A cached duration holds only while the size is unchanged, as a growing stream gets a later
    // end.
    if (demux.duration != -1.0 && demux.last_file_size == size) {
        return demux.duration;
    }
    std::uint64_t from = mpeg_buffer_tell(*demux.buffer);
    double start = mpeg_demux_start_time(demux, type);
    constexpr std::uint64_t first_range = 64 * 1024;
    constexpr std::uint64_t last_range = 4096 * 1024;
    double last_pts = -1.0;
    // Reads the tail of the stream, doubling it from 64 KiB up to 4 MiB until a stamp turns up.
    // The last one read in the range counts.
    for (std::uint64_t range = first_range;; range *= 2) {
        std::uint64_t at = size > range ? size - range : 0;
        mpeg_demux_buffer_seek(demux, at);
        while (const MpegPacket* packet = mpeg_demux_decode(demux)) {
            if (packet->type == type && packet->pts != -1.0) {
                last_pts = packet->pts;
            }
        }
        if (last_pts != -1.0 || at == 0 || range >= last_range) {
            break;
        }
    }
    // A stream without time stamps has nothing to seek in.
    demux.duration = last_pts != -1.0 && start != -1.0 ? last_pts - start : 0.0;
    demux.last_file_size = size;
    mpeg_demux_buffer_seek(demux, from);
    return demux.duration;
}

// Guesses an offset from the byte rate, reads the stamps there and corrects the guess, round after
// round. The window accepted runs from time - span to time. Null when the rounds run out.
const MpegPacket* mpeg_demux_seek(MpegDemux& demux, double time, int type, bool force_intra)
{
    MpegBuffer& buffer = *demux.buffer;
    double duration = mpeg_demux_duration(demux, type);
    double start = mpeg_demux_start_time(demux, type);
    std::uint64_t size = mpeg_buffer_size(buffer);
    if (duration <= 0.0 || size == 0) {
        return nullptr;
    }
    double byte_rate = static_cast<double>(size) / duration;
    double current_time = demux.last_decoded_pts;
    double span = 1.0;
    time = time < 0.0 ? 0.0 : (time > duration ? duration : time);
    // From here on time is absolute like the stamps: 3.0 in a stream starting at 0.5 becomes 3.5.
    time += start;

    for (int round = 0; round < seek_rounds; ++round) {
        bool found_outside = false;
        bool found_inside = false;
        double first_inside = 0.0;
        std::int64_t answer = -1;
        std::int64_t from = static_cast<std::int64_t>(mpeg_buffer_tell(buffer));
        // Aims at the start of the window. From offset 100000 at 4 s, with a target of 10 s, a
        // span of 1 s and 50000 bytes per second, it jumps to 350000.
        std::int64_t jump =
            clamp_position(static_cast<double>(from) + (time - current_time - span) * byte_rate, size);
        mpeg_demux_buffer_seek(demux, static_cast<std::uint64_t>(jump));
        for (;;) {
            // Done before the position is taken, so that packet_at lies behind the previous
            // payload and decoding from there finds this packet.
            if (!skip_current(demux)) {
                break;
            }
            std::int64_t packet_at = static_cast<std::int64_t>(mpeg_buffer_tell(buffer));
            const MpegPacket* packet = mpeg_demux_decode(demux);
            if (packet == nullptr) {
                break;
            }
            if (packet->type != type || packet->pts == -1.0) {
                continue;
            }
            if (packet->pts > time || packet->pts < time - span) {
                found_outside = true;
                // The rate actually met between the two points replaces the average. Equal times
                // would divide by zero, hence the check.
                double rate = static_cast<double>(jump - from) / (packet->pts - current_time);
                if (std::isfinite(rate) && rate > 0.0) {
                    byte_rate = rate;
                }
                current_time = packet->pts;
                break;
            }
            if (!found_inside) {
                found_inside = true;
                first_inside = packet->pts;
            }
            if (!force_intra || intra_picture_first(*packet)) {
                // Later matches overwrite earlier ones, leaving the last before the target.
                answer = packet_at;
            }
        }
        if (answer != -1) {
            // The scan has moved past the answer, so it is decoded anew; this also leaves
            // last_decoded_pts matching the new position.
            mpeg_demux_buffer_seek(demux, static_cast<std::uint64_t>(answer));
            return mpeg_demux_decode(demux);
        }
        // The window held packets but no intra picture, so an earlier and wider one is tried: a
        // first stamp of 9.1 with span 1 gives 7.1 to 9.1.
        if (found_inside) {
            span *= 2.0;
            time = first_inside;
        } else if (!found_outside) {
            // No stamp of this type followed the jump, so the place reached is taken as the end of
            // the stream.
            double rate = static_cast<double>(jump - from) / (start + duration - current_time);
            if (std::isfinite(rate) && rate > 0.0) {
                byte_rate = rate;
            }
            current_time = start + duration;
        }
    }
    return nullptr;
}
