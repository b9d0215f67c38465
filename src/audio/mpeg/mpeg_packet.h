#pragma once

#include <cstdint>

// One packet of a program stream. The payload points into the demultiplexer's buffer and
// stays valid until the next packet is decoded.
struct MpegPacket {
    std::int32_t type = 0; // the stream id of the packet's start code
    double pts = -1.0;     // seconds; -1 when the packet carries none
    std::uint64_t length = 0;
    const std::uint8_t* data = nullptr;
};
