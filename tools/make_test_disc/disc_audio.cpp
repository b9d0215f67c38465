#include "make_test_disc/disc_audio.h"

#include <cstdint>

namespace {

constexpr std::uint32_t kAudioStageEntries = 0x22E840;
constexpr int kAudioStages = 8;
// The code addresses the reverb table names: city, shibuya, aqua and stage 67.
constexpr std::uint32_t kAudioAmbienceEntries[] = {0x736BF, 0x73B8E, 0x74020, 0x742A8};

} // namespace

bool add_audio_content(TestDisc& disc, DiscRandom& random)
{
    for (int s = 0; s < kAudioStages; ++s) {
        const std::uint32_t entry = kAudioAmbienceEntries[random.next() % std::size(kAudioAmbienceEntries)];
        if (!disc.xbe().poke_u32("audio", kAudioStageEntries + 4 * std::uint32_t(s), entry))
            return false;
    }
    return true;
}
