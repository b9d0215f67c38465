// libFuzzer target for the program-stream scan: the sound payload is never longer than the
// input, and asking for another id gives a result no longer either; the scan of a stream
// built from the result alone gives the same bytes back.

#include <cstdint>
#include <vector>

#include "extract/audio/pes_stream.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> program(data, size);
    const std::vector<std::uint8_t> sound = extract::extract_pes_stream(program, 0xC0);
    CHECK(sound.size() <= size);
    CHECK(size > 5 || sound.empty());
    const std::vector<std::uint8_t> video = extract::extract_pes_stream(program, 0xE0);
    CHECK(sound.size() + video.size() <= size);

    // One 0xC0 packet per 60000 bytes, no time stamps, in MPEG-1 packs.
    std::vector<std::uint8_t> remux;
    for (std::size_t at = 0; at < sound.size(); at += 60000) {
        const std::size_t n = std::min<std::size_t>(60000, sound.size() - at);
        const std::uint8_t head[] = {0,
                                     0,
                                     1,
                                     0xBA,
                                     0x21,
                                     0,
                                     1,
                                     0,
                                     1,
                                     0x80,
                                     0x1B,
                                     0x91,
                                     0,
                                     0,
                                     1,
                                     0xC0,
                                     std::uint8_t((n + 1) >> 8),
                                     std::uint8_t(n + 1),
                                     0x0F};
        remux.insert(remux.end(), std::begin(head), std::end(head));
        remux.insert(remux.end(), sound.begin() + std::ptrdiff_t(at), sound.begin() + std::ptrdiff_t(at + n));
    }
    if (!remux.empty())
        CHECK(extract::extract_pes_stream(remux, 0xC0) == sound);
    return 0;
}
