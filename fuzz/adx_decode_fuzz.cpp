// libFuzzer target for the ADX decoder: a refusal is one of its five texts and leaves no
// samples; a decoded stream has channels x frames samples, and its sample vector never
// holds more than the stream's frames can give (the allocation stays bounded by the input).

#include <cstdint>
#include <set>
#include <string>

#include "extract/audio/adx_decoder.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    extract::AdxInfo info;
    std::string error;
    const bool ok = extract::decode_adx(std::span<const std::uint8_t>(data, size), info, error);
    if (!ok) {
        static const std::set<std::string> texts = {"no ADX header", "unsupported ADX layout",
                                                    "ADX stream ends early",
                                                    "ADX end marker before the last frame"};
        CHECK(texts.count(error) == 1 || error.rfind("encrypted ADX (flags ", 0) == 0);
        CHECK(info.samples.capacity() == 0);
        return 0;
    }
    CHECK(error.empty());
    CHECK(info.channels == 1 || info.channels == 2);
    CHECK(info.block_size == 18 && info.encoding == 3);
    CHECK(info.samples.size() == std::size_t(info.frames) * std::size_t(info.channels));
    // Every 32 samples of a channel took 18 bytes of the stream.
    const std::uint64_t frames_read = (std::uint64_t(info.frames) + 31) / 32 * std::uint64_t(info.channels);
    CHECK(frames_read * 18 <= size);
    CHECK(info.loop || (info.loop_start == 0 && info.loop_end == 0) || info.version == 3 ||
          info.version == 4);
    return 0;
}
