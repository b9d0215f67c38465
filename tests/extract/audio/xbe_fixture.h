#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "setup/xbe_image.h"

namespace audio_xbe_test {

// An executable of two sections, around the reverb records and the volume curve, that
// tests fill at their virtual addresses.
struct AudioXbe {
    static constexpr std::uint32_t kLowStart = 0x22E000;
    static constexpr std::uint32_t kHighStart = 0x410000;
    static constexpr std::uint32_t kSpan = 0x1000;
    XbeImage image;

    AudioXbe()
    {
        image.bytes.assign(2 * kSpan, 0);
        image.sections.push_back({"DATA", kLowStart, kSpan, 0, kSpan});
        image.sections.push_back({"RDATA", kHighStart, kSpan, kSpan, kSpan});
    }
    std::uint8_t* at(std::uint32_t address)
    {
        return address >= kHighStart ? image.bytes.data() + kSpan + (address - kHighStart)
                                     : image.bytes.data() + (address - kLowStart);
    }
    template <typename T>
    void put(std::uint32_t address, T value)
    {
        std::memcpy(at(address), &value, sizeof value);
    }
};

} // namespace audio_xbe_test
