/*
 * Reads 256 signed 16-bit levels straight from the executable image, prints them as one list and
 * pushes the manifest line only once the text file is written, so a failed write leaves the
 * manifest as it was.
 */
#include "extract/audio/volume_table.h"

#include <cstdint>
#include <string>

#include "extract/audio/audio_comment.h"
#include "extract/audio/audio_files.h"
#include "extract/text/text_file.h"
#include "setup/xbe_image.h"

namespace extract {

namespace {

constexpr std::uint32_t kVolumeCurveAddress = 0x410318;
constexpr int kVolumeLevels = 256;
constexpr int kVolumeLevelsPerLine = 16;

} // namespace

bool write_volume_table(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest)
{
    std::string text =
        ";; volume levels 0..255 to millibels: the short[256] at 0x410318 (volume_millibels 0xDD2D0), ";
    text += kAudioWriterComment;
    text += "\n(volume-millibels";
    for (int i = 0; i < kVolumeLevels; ++i) {
        // Level 0 passes this test too, so the first values start below the head, and the last row
        // begins at 240.
        if (i % kVolumeLevelsPerLine == 0)
            text += "\n ";
        // The cast makes the raw word signed: 0xD8F0 prints as -10000. Entries lie two bytes
        // apart, so level 255 is read at 0x410516.
        const auto value = std::int16_t(xbe_read_u16(disc.xbe, kVolumeCurveAddress + 2 * std::uint32_t(i)));
        text += " " + std::to_string(value);
    }
    text += ")\n";
    if (!write_text_file(context.out_dir + "/audio/volume.sexp", text))
        return false;
    manifest.entries.push_back("(volume (table 0x410318) (file \"audio/volume.sexp\"))");
    return true;
}

} // namespace extract
