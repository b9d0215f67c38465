// The audio family: the sound-effect banks, the DSP image's note, then in a run that asked
// for everything the reverb presets, the volume curve, the music and the movies.

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "extract/audio/audio_streams.h"
#include "extract/audio/reverb_table.h"
#include "extract/audio/se_banks.h"
#include "extract/audio/volume_table.h"
#include "extract/families.h"
#include "setup/asset_source.h"
#include "sexp/sexp_quote.h"

namespace extract {

namespace {

constexpr SeBankRow kSeBankRows[] = {{1923, 0}, {1920, 1}, {1921, 2}, {1922, 3}};
constexpr std::int32_t kDspImageAsset = 1924;

using AudioStep = bool (*)(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest);
constexpr AudioStep kAudioLaterSteps[] = {write_reverb_table, write_volume_table, extract_music,
                                          extract_movies};

} // namespace

bool extract_audio(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest)
{
    std::error_code ignored;
    std::filesystem::create_directories(context.out_dir + "/audio/se", ignored);
    SeCueCounts counts;
    for (const SeBankRow& row : kSeBankRows) {
        if (!extract_asset_wanted(context, row.asset))
            continue;
        if (!extract_se_banks(disc, context, row, manifest, counts))
            return false;
    }
    std::printf("audio: %d SE cues decoded, %d unread\n", counts.decoded, counts.unread);
    if (extract_asset_wanted(context, kDspImageAsset)) {
        // A catalogue always has the row; a short one (a damaged copy) names no source.
        const std::string label = std::size_t(kDspImageAsset) < disc.assets.size()
                                      ? asset_label(disc, kDspImageAsset)
                                      : std::string();
        manifest.entries.push_back("(dsp-image (asset 1924) (source " + bsexp::sexp_quote_string(label) +
                                   ") (not-converted \"Xbox APU DSP microcode: I3DL2 reverb and crosstalk\") "
                                   "(replaced-by \"audio/reverb.sexp\"))");
    }
    if (!context.asset_filter.empty())
        return true;
    // A cancel before each long step, so the setup window's Cancel doesn't wait on them.
    for (const AudioStep step : kAudioLaterSteps) {
        if (extract_cancelled(context))
            return true;
        if (!step(disc, context, manifest))
            return false;
    }
    return true;
}

} // namespace extract
