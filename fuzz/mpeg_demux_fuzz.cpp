// Cuts the input as a program stream: every packet handed out is of a wanted stream and
// lies inside the data; the time-stamp searches and the seek end on any input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "audio/mpeg/mpeg_demux.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto buffer = mpeg_buffer_from_memory(std::span<const std::uint8_t>(data, size));
    auto demux = mpeg_demux_create(*buffer);
    int packets = 0;
    while (const MpegPacket* packet = mpeg_demux_decode(*demux)) {
        bool wanted = packet->type == mpeg_packet_private || packet->type == mpeg_packet_video_1 ||
                      (packet->type >= mpeg_packet_audio_1 && packet->type <= mpeg_packet_audio_4);
        if (!wanted || packet->data < data || packet->data + packet->length > data + size)
            std::abort();
        ++packets;
    }
    if (packets > 0) {
        mpeg_demux_start_time(*demux, mpeg_packet_video_1);
        mpeg_demux_duration(*demux, mpeg_packet_video_1);
        if (const MpegPacket* packet = mpeg_demux_seek(*demux, 0.5, mpeg_packet_video_1, true)) {
            if (packet->type != mpeg_packet_video_1 || packet->data + packet->length > data + size)
                std::abort();
        }
    }
    mpeg_demux_rewind(*demux);
    mpeg_demux_probe(*demux, size);
    return 0;
}
