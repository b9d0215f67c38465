#pragma once

// The MPEG fuzz programs' reader over one input: the bytes themselves as an elementary
// stream or, when they start with a pack header, one stream of the program stream fed
// through a ring buffer as the movie player does.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "audio/mpeg/mpeg_buffer.h"
#include "audio/mpeg/mpeg_demux.h"

namespace qt_fuzz {

struct MpegFuzzInput {
    // Declared in this order so the ring goes before the demuxer it reads and that before
    // the bytes.
    std::unique_ptr<MpegBuffer> source;
    std::unique_ptr<MpegDemux> demux;
    std::unique_ptr<MpegBuffer> ring;
    MpegBuffer* read_from = nullptr;
};

// The reader over data; packet_type picks the program stream's packets fed to the ring.
inline MpegFuzzInput mpeg_fuzz_input(const std::uint8_t* data, std::size_t size, int packet_type)
{
    MpegFuzzInput input;
    input.source = mpeg_buffer_from_memory(std::span<const std::uint8_t>(data, size));
    input.read_from = input.source.get();
    if (size >= 4 && data[0] == 0 && data[1] == 0 && data[2] == 1 && data[3] == 0xBA) {
        input.demux = mpeg_demux_create(*input.source);
        input.ring = mpeg_buffer_with_capacity(mpeg_buffer_default_size);
        // The demuxer itself, not its owner: the record moves when it is returned.
        mpeg_buffer_set_load(*input.ring, [demux = input.demux.get(), packet_type](MpegBuffer& buffer) {
            while (const MpegPacket* packet = mpeg_demux_decode(*demux)) {
                if (packet->type == packet_type) {
                    mpeg_buffer_write(buffer, std::span<const std::uint8_t>(packet->data, packet->length));
                    return;
                }
            }
            mpeg_buffer_signal_end(buffer);
        });
        input.read_from = input.ring.get();
    }
    return input;
}

} // namespace qt_fuzz
