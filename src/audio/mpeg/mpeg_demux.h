#pragma once

#include <cstdint>
#include <memory>

#include "audio/mpeg/mpeg_buffer.h"
#include "audio/mpeg/mpeg_packet.h"

// Stream ids of the packets the demultiplexer hands out.
inline constexpr int mpeg_packet_private = 0xBD;
inline constexpr int mpeg_packet_audio_1 = 0xC0;
inline constexpr int mpeg_packet_audio_4 = 0xC3;
inline constexpr int mpeg_packet_video_1 = 0xE0;

// Cuts a program stream into packets. Never copied or moved (packets point into it).
struct MpegDemux {
    MpegDemux() = default;
    MpegDemux(const MpegDemux&) = delete;
    MpegDemux& operator=(const MpegDemux&) = delete;

    MpegBuffer* buffer = nullptr;
    std::unique_ptr<MpegBuffer> owned_buffer; // set when the buffer belongs to the demultiplexer
    double system_clock_ref = 0.0;
    std::uint64_t last_file_size = 0;
    double last_decoded_pts = 0.0;
    double start_time = -1.0;
    double duration = -1.0;
    std::int32_t start_code = -1;
    bool has_pack_header = false;
    bool has_system_header = false;
    bool has_headers = false;
    std::int32_t num_audio_streams = 0;
    std::int32_t num_video_streams = 0;
    MpegPacket current_packet;
    MpegPacket next_packet;
};

// Both read the headers at once. The first borrows the buffer, the second owns it.
std::unique_ptr<MpegDemux> mpeg_demux_create(MpegBuffer& buffer);
std::unique_ptr<MpegDemux> mpeg_demux_create(std::unique_ptr<MpegBuffer> buffer);
void mpeg_demux_destroy(std::unique_ptr<MpegDemux> demux);
bool mpeg_demux_has_headers(MpegDemux& demux);
int mpeg_demux_video_streams(MpegDemux& demux);
int mpeg_demux_audio_streams(MpegDemux& demux);
// The next packet of a wanted stream, or null (no headers, data short, or the end).
const MpegPacket* mpeg_demux_decode(MpegDemux& demux);
void mpeg_demux_rewind(MpegDemux& demux);
void mpeg_demux_buffer_seek(MpegDemux& demux, std::uint64_t position);
bool mpeg_demux_has_ended(const MpegDemux& demux);
// Counts the streams whose start codes occur in the next byte_count bytes.
bool mpeg_demux_probe(MpegDemux& demux, std::uint64_t byte_count);
double mpeg_demux_start_time(MpegDemux& demux, int type);
double mpeg_demux_duration(MpegDemux& demux, int type);
// The packet of that type at or before time (an intra picture's with force_intra), or null.
const MpegPacket* mpeg_demux_seek(MpegDemux& demux, double time, int type, bool force_intra);
