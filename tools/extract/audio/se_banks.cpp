/*
 * Splits a sound-effect bank into one WAV file per cue and writes an index that describes them.
 * The bank is loaded and its name checked, then a walk over the cue table finds each cue's RIFF
 * data, checks the format, decodes it and hands the samples to a sink, adding a form to the index
 * as it goes. Cues that can't be read are logged, counted and skipped, while a failed write stops
 * the run. The index and the manifest line come last, once all cues have been through the sink.
 */
#include "extract/audio/se_banks.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include <SDL3/SDL_log.h>

#include "base/plain_name.h"
#include "extract/audio/audio_comment.h"
#include "extract/audio/audio_files.h"
#include "extract/audio/ima_adpcm.h"
#include "extract/audio/levels.h"
#include "extract/audio/number_text.h"
#include "extract/audio/se_cue_names.h"
#include "extract/text/text_file.h"
#include "setup/asset_source.h"
#include "sexp/sexp_quote.h"

namespace extract {

namespace {

constexpr char kSeBankMagic[] = "SE BIN  ";
// The 8 magic bytes and the 32-bit cue count.
constexpr std::size_t kSeBankHeaderBytes = 12;
// The code uses byte 0 (is3d), byte 2 (voices) and the 32-bit file offset of the cue's data at
// byte 12.
constexpr std::size_t kSeCueEntryBytes = 16;
constexpr std::size_t kSeRiffMinBytes = 12;
// The block-align field is 2 bytes at offset 12.
constexpr std::size_t kSeFmtFieldsBytes = 14; // up to the end of the block-align field
constexpr std::uint16_t kSeXboxImaTag = 0x69;

// A view that doesn't own its bytes, so the file's buffer must outlive it.
struct SeBankBytes {
    std::span<const std::uint8_t> bytes;

    // The little-endian value at the offset, or 0 when it doesn't lie wholly in the file.
    std::uint32_t u32(std::uint64_t at) const
    {
        // The first test must come before the subtraction, which would wrap round for an offset
        // past the end.
        if (at > bytes.size() || bytes.size() - at < 4)
            return 0;
        const std::uint8_t* p = bytes.data() + at;
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
               std::uint32_t(p[3]) << 24;
    }
    std::uint16_t u16(std::uint64_t at) const
    {
        if (at > bytes.size() || bytes.size() - at < 2)
            return 0;
        return std::uint16_t(bytes[at] | bytes[at + 1] << 8);
    }
};

// The name the bank's files take: the path's last component without its extension.
std::string se_bank_base_name(const std::string& path)
{
    // The paths here use backslashes. A path ending in \sound.bin gives "sound".
    const std::size_t slash = path.rfind('\\');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Adds without overflow: a damaged bank can add billions at once, so the sum is made in 64 bits
// and held at INT32_MAX.
void se_add_unread(SeCueCounts& counts, std::uint64_t more)
{
    const std::uint64_t total = std::uint64_t(std::max(counts.unread, 0)) + more;
    counts.unread = std::int32_t(std::min<std::uint64_t>(total, INT32_MAX));
}

// Tells which way the RIFF size field was counted. For a cue spanning 1000 bytes, 1000 is "span",
// 992 is "standard" because it leaves out the 8 bytes of id and size, and anything else is
// "other".
const char* se_riff_size_class(std::uint32_t riff_size, std::uint64_t span)
{
    if (riff_size == span)
        return "span";
    if (span == std::uint64_t(riff_size) + 8)
        return "standard";
    return "other";
}

} // namespace

// False only when the sink fails; unreadable cues just raise the unread count. The label must
// already be quoted, since it goes into the index as it stands. The index text is replaced, not
// added to.
bool read_se_bank(std::span<const std::uint8_t> file, const std::string& base, const SeBankRow& row,
                  const std::string& label, SeCueCounts& counts, const SeCueSink& sink, std::string& index)
{
    const SeBankBytes bank{file};
    const std::uint32_t cue_count = bank.u32(8);
    index = ";; " + base + ".bin, SE bank " + std::to_string(row.bank) + ": " + kAudioWriterComment + "\n";
    index += "(se-bank (name " + bsexp::sexp_quote_string(base) + ") (bank " + std::to_string(row.bank) +
             ") (asset " + std::to_string(row.asset) + ") (source " + label + ") (volume 1) (cues " +
             std::to_string(cue_count) + ")";

    // A damaged count can claim billions of cues: only the entries the file holds are
    // visited, and the rest are counted unread at once.
    const std::uint64_t entries_in_file =
        file.size() < kSeBankHeaderBytes ? 0 : (file.size() - kSeBankHeaderBytes) / kSeCueEntryBytes;
    // A file of 172 bytes holds (172 - 12) / 16 = 10 entries, so a count of 1000 visits 10 and
    // leaves 990 to be counted after the loop.
    const std::uint64_t visited = std::min<std::uint64_t>(cue_count, entries_in_file);
    for (std::uint32_t i = 0; i < visited; ++i) {
        const std::uint64_t entry = kSeBankHeaderBytes + kSeCueEntryBytes * std::uint64_t(i);
        const std::uint32_t is3d = file[entry];
        const std::uint32_t voices = file[entry + 2];
        // Clamped to the file's size, so a wild offset gives an empty span and not a pointer
        // outside the buffer.
        const std::uint64_t start = std::min<std::uint64_t>(bank.u32(entry + 12), file.size());
        std::uint64_t end = file.size();
        // Entries hold no length, so a cue runs up to the start of the next one. The last cue, or
        // one whose successor doesn't start after it, runs to the end of the file.
        if (i + 1 < visited) {
            const std::uint64_t next = bank.u32(entry + kSeCueEntryBytes + 12);
            if (next > start)
                end = std::min<std::uint64_t>(next, file.size());
        }
        const std::uint64_t span = end - start;
        const std::uint8_t* cue = file.data() + start;
        // The length is tested first, so the comparison can't read past the end of the file.
        if (span < kSeRiffMinBytes || std::memcmp(cue, "RIFF", 4) != 0) {
            SDL_Log("audio: %s cue %u has no RIFF", base.c_str(), i);
            se_add_unread(counts, 1);
            continue;
        }

        const std::vector<RiffChunk> chunks = list_riff_chunks(cue, std::size_t(span));
        const std::optional<RiffChunk> fmt = find_riff_chunk(chunks, "fmt ");
        const std::optional<RiffChunk> data = find_riff_chunk(chunks, "data");
        const std::optional<RiffChunk> fact = find_riff_chunk(chunks, "fact");
        // The decoder trusts the size it is given, so a data chunk that runs past the cue's span
        // is refused here.
        if (!fmt || !data || data->data_offset + data->size > span) {
            SDL_Log("audio: %s cue %u has no fmt or data", base.c_str(), i);
            se_add_unread(counts, 1);
            continue;
        }

        // Chunk offsets count from the start of the cue, while the bank's readers want offsets in
        // the file.
        const std::uint64_t fmt_at = start + fmt->data_offset;
        const std::uint16_t tag = bank.u16(fmt_at);
        const std::uint32_t channels = bank.u16(fmt_at + 2);
        const std::uint32_t rate = bank.u32(fmt_at + 4);
        const std::uint16_t align = bank.u16(fmt_at + 12);
        // The reads above give 0 for fields outside the file, so a cut-off fmt chunk does no harm
        // before this test rejects it.
        const bool complete = fmt_at <= file.size() && file.size() - fmt_at >= kSeFmtFieldsBytes;
        // The block align must be 36 for mono or 72 for stereo, the block size the decoder
        // assumes.
        if (!complete || tag != kSeXboxImaTag || (channels != 1 && channels != 2) ||
            align != kXboxImaBlockBytes * channels) {
            SDL_Log("audio: %s cue %u: format 0x%x, %d channels, not Xbox IMA", base.c_str(), i,
                    unsigned(tag), int(channels));
            se_add_unread(counts, 1);
            continue;
        }

        // Whole blocks only: 7200 bytes of stereo are 100 blocks of 72, so 6400 frames.
        std::uint64_t frames = (data->size / (kXboxImaBlockBytes * channels)) * kXboxImaBlockFrames;
        std::uint32_t fact_value = 0;
        if (fact) {
            const std::uint64_t fact_at = start + fact->data_offset;
            if (fact_at <= file.size() && file.size() - fact_at >= 4) {
                fact_value = bank.u32(fact_at);
                // The fact chunk can shorten the sound, which drops padding in the last block, but
                // can't lengthen it beyond the data.
                frames = std::min<std::uint64_t>(frames, fact_value);
            } else {
                // A fact chunk cut off by the end of the file leaves no frames; the cue is still
                // written, as an empty sound.
                frames = 0;
            }
        }
        const std::vector<std::int16_t> samples =
            decode_xbox_ima_adpcm(cue + data->data_offset, data->size, channels, frames);

        const SeCueName* name = find_se_cue_name(row.bank, i);
        char file_name[64];
        // Cue 7 becomes 07_ and its name, or 07.wav when it has none. The index keeps file names
        // distinct even if two cues share a name. A name too long for the buffer is cut, which
        // would also lose the extension.
        std::snprintf(file_name, sizeof file_name, "%02u%s%s.wav", i, name ? "_" : "",
                      name ? name->name : "");
        const std::string relative = "audio/se/" + base + "/" + file_name;
        // Unlike a bad cue, a failed write ends the whole bank, and the cue is not counted as
        // decoded.
        if (!sink(relative, rate, channels, samples)) {
            SDL_Log("audio: can't write %s", relative.c_str());
            return false;
        }
        ++counts.decoded;

        index += "\n  (cue (index " + std::to_string(i) + ")";
        if (name)
            index += " (name " + bsexp::sexp_quote_string(name->name) + ")";
        index += " (file " + bsexp::sexp_quote_string(relative) + ") (rate " + std::to_string(rate) +
                 ") (channels " + std::to_string(channels) + ") (frames " + std::to_string(frames) +
                 ") (seconds " + seconds_text(frames, rate) + ")\n";
        // The disc bytes are the size of the compressed data, not of the WAV file.
        index += "    (is3d " + std::to_string(is3d) + ") (voices " + std::to_string(voices) +
                 ") (format xbox-ima-adpcm) (disc-bytes " + std::to_string(data->size) + ") (riff-size " +
                 se_riff_size_class(bank.u32(start + 4), span) + ")";
        if (fact)
            index += " (fact " + std::to_string(fact_value) + ")";
        if (name && name->looped)
            index += " (looped-by-caller)";
        index += " " + write_peak_db(measure_peak_level(samples)) + ")";
    }
    // One log line, with the first absent cue's number, stands for all the entries the file is too
    // short to hold.
    if (cue_count > visited) {
        SDL_Log("audio: %s cue %u has no RIFF", base.c_str(), std::uint32_t(visited));
        se_add_unread(counts, cue_count - visited);
    }
    index += ")\n";
    return true;
}

// An asset that is not a bank, or has a refused name, counts as one unread and returns true, so
// the caller goes on to the next bank. False means that a file couldn't be written.
bool extract_se_banks(GameDisc& disc, ExtractContext& context, const SeBankRow& row, FamilyManifest& manifest,
                      SeCueCounts& counts)
{
    const std::vector<std::uint8_t> file = read_asset_source(disc, row.asset);
    // The size test also guarantees that the magic and the cue count can be read.
    if (file.size() < kSeBankHeaderBytes || std::memcmp(file.data(), kSeBankMagic, 8) != 0) {
        SDL_Log("audio: asset %d is not an SE bank", row.asset);
        se_add_unread(counts, 1);
        return true;
    }
    const std::string base = se_bank_base_name(disc.assets[std::size_t(row.asset)].path);
    // The name comes from the executable and becomes a folder and a file name.
    if (!is_plain_relative_name("audio/se/" + base) || base.find('/') != std::string::npos || base == "." ||
        base == "..") {
        SDL_Log("audio: asset %d: refused bank name \"%s\": not a plain name", row.asset, base.c_str());
        se_add_unread(counts, 1);
        return true;
    }
    // An error here is not checked because the first WAV write into a missing folder would fail
    // and be reported.
    std::error_code ignored;
    std::filesystem::create_directories(context.out_dir + "/audio/se/" + base, ignored);

    const std::string label = bsexp::sexp_quote_string(asset_label(disc, row.asset));
    // The sink keeps read_se_bank free of the output folder: it passes relative paths, and the
    // folder is put in front here.
    const SeCueSink write_cue = [&context](const std::string& relative, std::uint32_t rate,
                                           std::uint32_t channels, std::span<const std::int16_t> samples) {
        return write_wav_file(context.out_dir + "/" + relative, rate, channels, samples);
    };
    std::string index;
    // On failure, cues already written stay on disk without an index or a manifest line.
    if (!read_se_bank(file, base, row, label, counts, write_cue, index))
        return false;

    const std::string table = "audio/se/" + base + ".sexp";
    if (!write_text_file(context.out_dir + "/" + table, index))
        return false;
    manifest.entries.push_back("(se-bank (asset " + std::to_string(row.asset) + ") (source " + label +
                               ") (bank " + std::to_string(row.bank) + ") (table " +
                               bsexp::sexp_quote_string(table) + ") (dir " +
                               bsexp::sexp_quote_string("audio/se/" + base) + "))");
    return true;
}

} // namespace extract
