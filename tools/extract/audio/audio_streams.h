#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "extract/audio/audio_files.h"
#include "setup/extract_run.h"

namespace extract {

// One disc folder's files by upper-cased name, each to "<folder>/<name as listed>". Of two
// names that differ only in case the later listed wins.
using DiscFolderIndex = std::map<std::string, std::string>;

DiscFolderIndex index_disc_folder(const GameDisc& disc, const std::string& folder);

// The path without its last extension; a path without a dot whole. Pass bare file names:
// the search runs past '/'.
std::string strip_extension(const std::string& path);

// A music source the game's streamer can play, as the step converts it.
struct MusicWav {
    std::vector<RiffChunk> chunks;
    std::uint32_t rate = 0;
    std::uint32_t channels = 0;
    std::uint64_t frames = 0;
    std::uint64_t leftover = 0;     // bytes of a partial last frame, dropped
    std::uint64_t played_bytes = 0; // from the data payload to the end of the file
    std::uint32_t declared_bytes = 0;
    // The frames' bytes in the file: frames x channels little-endian 16-bit samples,
    // interleaved. Valid while the file's bytes are.
    std::span<const std::uint8_t> sample_bytes;
};

enum class MusicWavCheck { ok, not_streamable, not_pcm16 };

// Checks and reads one source file: "RIFF", a fmt and a data chunk, the data payload at byte
// 512 or earlier, then format tag 1 with 16 bits and channels not 0 (a fmt payload shorter
// than 16 bytes is not PCM16). The sample bytes are set only when it passes.
MusicWavCheck read_music_wav(std::span<const std::uint8_t> file, MusicWav& wav);

// The 202 music rows to audio/music/<base>.wav and audio/music.sexp, with their manifest
// lines. False, after its message, at the first file that can't be converted or written.
bool extract_music(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest);

// The 11 movies copied to movies/, their ADX sound decoded to audio/adx/<base>.wav, and
// audio/movies.sexp. False at an empty or uncopied movie, an unwritten WAV or list.
bool extract_movies(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest);

} // namespace extract
