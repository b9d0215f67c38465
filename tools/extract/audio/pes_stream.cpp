#include "extract/audio/pes_stream.h"

namespace extract {

namespace {

constexpr std::uint8_t kPackStartCode = 0xBA;
constexpr std::size_t kPesHeaderBytes = 6; // start code and packet length
constexpr std::size_t kMpeg1PackBytes = 12;
constexpr std::size_t kMpeg2PackBytes = 14; // before its stuffing
constexpr std::size_t kPesMinProgramBytes = 6;
// A movie is hundreds of megabytes: cancel is looked at once a stride of the scan.
constexpr std::size_t kPesCancelStride = std::size_t{1} << 20;

// Where the payload of an MPEG-1 packet header starting at j begins; end when it has none.
std::size_t pes_payload_start(std::span<const std::uint8_t> b, std::size_t j, std::size_t end)
{
    while (j < end && b[j] == 0xFF)
        ++j;
    if (j < end && (b[j] & 0xC0) == 0x40) {
        j += 2; // the buffer-size field
        if (j >= end)
            return end;
    }
    if (j >= end)
        return end;
    switch (b[j] >> 4) {
    case 0x2: // PTS
        return j + 5;
    case 0x3: // PTS and DTS
        return j + 10;
    default: // 0x0F: no time stamps
        return j + 1;
    }
}

// Calls take(start, end) for the payload of each packet of the stream, in file order. False
// once the context's cancel is raised.
template <typename Take>
bool pes_scan_payloads(std::span<const std::uint8_t> program, std::uint8_t stream_id,
                       const ExtractContext* context, Take take)
{
    const std::size_t n = program.size();
    if (n < kPesMinProgramBytes)
        return true;
    const std::uint8_t* b = program.data();
    std::size_t p = 0;
    std::size_t next_look = 0;
    while (p + kPesHeaderBytes <= n) {
        if (p >= next_look) {
            if (context != nullptr && extract_cancelled(*context))
                return false;
            next_look = p + kPesCancelStride;
        }
        if (b[p] != 0 || b[p + 1] != 0 || b[p + 2] != 1) {
            ++p;
            continue;
        }
        const std::uint8_t code = b[p + 3];
        if (code == kPackStartCode) {
            if ((b[p + 4] & 0xC0) == 0x40)
                p += kMpeg2PackBytes + (p + 13 < n ? (b[p + 13] & 7) : 0);
            else
                p += kMpeg1PackBytes;
        } else if (code < kPackStartCode) {
            p += 4;
        } else {
            const std::size_t length = std::size_t(b[p + 4]) << 8 | b[p + 5];
            const std::size_t end = p + kPesHeaderBytes + length;
            if (end > n)
                break;
            if (code == stream_id) {
                const std::size_t j = pes_payload_start(program, p + kPesHeaderBytes, end);
                if (j < end)
                    take(j, end);
            }
            p = end;
        }
    }
    return true;
}

} // namespace

std::vector<std::uint8_t> extract_pes_stream(std::span<const std::uint8_t> program, std::uint8_t stream_id,
                                             const ExtractContext* context)
{
    // Counted first, so the payloads are copied once into a vector of their size instead of
    // the whole sound being moved each time a growing vector runs out of room.
    std::size_t total = 0;
    if (!pes_scan_payloads(program, stream_id, context,
                           [&total](std::size_t start, std::size_t end) { total += end - start; }))
        return {};
    std::vector<std::uint8_t> out;
    out.reserve(total);
    const std::uint8_t* b = program.data();
    if (!pes_scan_payloads(program, stream_id, context, [&out, b](std::size_t start, std::size_t end) {
            out.insert(out.end(), b + start, b + end);
        }))
        return {};
    return out;
}

} // namespace extract
