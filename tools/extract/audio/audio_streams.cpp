/*
 * Converts the game's music and movies from the disc into files under out_dir, with one text list
 * for each kind. Both steps take file names from pointer tables in the executable image, find them
 * regardless of case through a folder index, and add a manifest line for each finished conversion.
 * Music WAVs are checked by read_music_wav and rewritten with a plain header; movies are copied
 * whole and their sound is pulled out and decoded through decode_adx. A row without a disc file is
 * listed as missing and doesn't stop the run. Each list is written only after its last row, so a
 * failed or cancelled step doesn't write it.
 */
#include "extract/audio/audio_streams.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

#include <SDL3/SDL_log.h>

#include "base/plain_name.h"
#include "extract/audio/adx_decoder.h"
#include "extract/audio/audio_comment.h"
#include "extract/audio/levels.h"
#include "extract/audio/number_text.h"
#include "extract/audio/pes_stream.h"
#include "extract/text/text_file.h"
#include "setup/xbe_image.h"
#include "sexp/sexp_quote.h"

namespace extract {

namespace {

// These addresses and counts describe one particular executable image; the tables are read with
// them as they stand, with no search or check that they fit.
constexpr std::uint32_t kMusicFilesAddress = 0x254398;
constexpr std::int32_t kMusicRows = 202;
constexpr std::uint32_t kMusicCatalogueAddress = 0x1EFCC8;
constexpr std::uint32_t kMusicSongBytes = 428;
constexpr std::int32_t kMusicSongs = 81;
constexpr std::uint32_t kStateMusicAddress = 0x256148;
constexpr std::int32_t kAppStates = 160;
constexpr std::uint64_t kMusicDataOffsetMax = 512;
constexpr std::uint64_t kMusicFmtFieldsBytes = 16;

constexpr std::uint32_t kMovieFilesAddress = 0x25943C;
constexpr std::int32_t kMovieRows = 11;
constexpr std::uint8_t kMovieAudioStream = 0xC0;

std::uint32_t streams_u32(std::span<const std::uint8_t> b, std::uint64_t at)
{
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

std::uint16_t streams_u16(std::span<const std::uint8_t> b, std::uint64_t at)
{
    return std::uint16_t(b[at] | b[at + 1] << 8);
}

// A name that becomes one file below our folders: no folder part, nothing that climbs.
bool streams_plain_file_name(const std::string& name)
{
    return is_plain_relative_name(name) && name.find('/') == std::string::npos && name != ".";
}

std::string xbe_name_at(const XbeImage& xbe, std::uint32_t table, std::int32_t row)
{
    // The table holds 4-byte addresses of strings, so there are two reads: movie row 3 takes the
    // pointer at 0x25943C + 12 = 0x259448, then the text it points to.
    return xbe_read_cstring(xbe, xbe_read_u32(xbe, table + 4 * std::uint32_t(row)));
}

} // namespace

DiscFolderIndex index_disc_folder(const GameDisc& disc, const std::string& folder)
{
    DiscFolderIndex index;
    // Lookups must pass their name through ascii_upper too, or they miss. The value keeps the
    // disc's own spelling for opening the file.
    for (const std::string& name : list_source_dir(disc.source, folder))
        index[ascii_upper(name)] = folder + "/" + name;
    return index;
}

std::string strip_extension(const std::string& path)
{
    // Only the last dot counts: "a.b.wav" becomes "a.b".
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

MusicWavCheck read_music_wav(std::span<const std::uint8_t> file, MusicWav& wav)
{
    if (file.size() < 4 || std::memcmp(file.data(), "RIFF", 4) != 0)
        return MusicWavCheck::not_streamable;
    wav.chunks = list_riff_chunks(file.data(), file.size());
    const std::optional<RiffChunk> fmt = find_riff_chunk(wav.chunks, "fmt ");
    const std::optional<RiffChunk> data = find_riff_chunk(wav.chunks, "data");
    // The list walk only records chunks whose 8-byte header fits, so data_offset is never past the
    // end of the file and the subtraction for played_bytes below can't wrap.
    if (!fmt || !data || data->data_offset > kMusicDataOffsetMax)
        return MusicWavCheck::not_streamable;
    const std::uint64_t at = fmt->data_offset;
    // The list doesn't check chunk sizes against the buffer, so the 16 bytes of format fields are
    // checked here before they are read.
    if (at > file.size() || file.size() - at < kMusicFmtFieldsBytes)
        return MusicWavCheck::not_pcm16;
    const std::uint16_t tag = streams_u16(file, at);
    wav.channels = streams_u16(file, at + 2);
    wav.rate = streams_u32(file, at + 4);
    // Refusing zero channels also protects the divisions by frame_bytes below.
    if (tag != 1 || wav.channels == 0 || streams_u16(file, at + 14) != 16)
        return MusicWavCheck::not_pcm16;

    // The streamer plays to the end of the file, whatever the data chunk declares.
    const std::uint64_t frame_bytes = 2 * std::uint64_t(wav.channels);
    // For a stereo file of 1050 bytes with data at 44, 1006 bytes are played: 251 frames of 4
    // bytes with 2 left over, so sample_bytes covers 1004.
    wav.played_bytes = file.size() - data->data_offset;
    wav.declared_bytes = data->size;
    wav.frames = wav.played_bytes / frame_bytes;
    wav.leftover = wav.played_bytes % frame_bytes;
    wav.sample_bytes = file.subspan(std::size_t(data->data_offset), std::size_t(wav.frames * frame_bytes));
    return MusicWavCheck::ok;
}

bool extract_music(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest)
{
    const DiscFolderIndex index = index_disc_folder(disc, "Media/sound");
    // A folder that can't be created isn't reported here; it shows up as a failed write below.
    std::error_code ignored;
    std::filesystem::create_directories(context.out_dir + "/audio/music", ignored);

    // Turns the song table round, from song to row into row to songs. Several songs may share a
    // row, so this is a multimap, and equal keys keep insertion order, which lists the songs in
    // ascending order. A value that is no valid row is never looked up.
    std::multimap<std::int32_t, std::int32_t> songs;
    for (std::int32_t song = 0; song < kMusicSongs; ++song)
        songs.emplace(xbe_read_i32(disc.xbe, kMusicCatalogueAddress + kMusicSongBytes * std::uint32_t(song)),
                      song);
    // The same reversal for the table that gives each state its music row.
    std::multimap<std::int32_t, std::int32_t> states;
    for (std::int32_t state = 0; state < kAppStates; ++state)
        states.emplace(xbe_read_i32(disc.xbe, kStateMusicAddress + 4 * std::uint32_t(state)), state);

    std::string text =
        ";; music_files 0x254398: the 202 names the sound init opens at boot, by row (the track "
        "number every music table uses); ";
    text += kAudioStreamsWriterComment;
    text += "\n";
    int written = 0;
    int without_file = 0;
    for (std::int32_t row = 0; row < kMusicRows; ++row) {
        // Each row reads a whole file: cancel is answered before the next.
        if (extract_cancelled(context))
            return false;
        const std::string name = xbe_name_at(disc.xbe, kMusicFilesAddress, row);
        text += "(track (index " + std::to_string(row) + ") (name " + bsexp::sexp_quote_string(name) + ")";
        for (auto [it, end] = songs.equal_range(row); it != end; ++it)
            text += " (catalogue " + std::to_string(it->second) + ")";
        for (auto [it, end] = states.equal_range(row); it != end; ++it)
            text += " (state " + std::to_string(it->second) + ")";
        const auto found = index.find(ascii_upper(name));
        // The row keeps its list line, with its catalogue and state references, so the list still
        // has one entry per table row. It gets no manifest line.
        if (found == index.end()) {
            text += " (missing))\n";
            ++without_file;
            continue;
        }

        const std::vector<std::uint8_t> file = read_source_file(disc.source, found->second);
        MusicWav wav;
        // Unlike a missing file, a file that is present but unusable ends the whole step.
        switch (read_music_wav(file, wav)) {
        case MusicWavCheck::not_streamable:
            SDL_Log("audio: %s is not a WAV the game can stream", name.c_str());
            return false;
        case MusicWavCheck::not_pcm16:
            SDL_Log("audio: %s is not PCM16", name.c_str());
            return false;
        case MusicWavCheck::ok:
            break;
        }
        // The output takes its name from the executable's table, not from the disc listing, so its
        // case follows the table.
        const std::string wav_name = strip_extension(name) + ".wav";
        const std::string relative = "audio/music/" + wav_name;
        // The name test comes first and short-circuits, so a name with a folder part is refused
        // before any file is opened.
        if (!streams_plain_file_name(wav_name) ||
            !write_wav_file_bytes(context.out_dir + "/" + relative, wav.rate, wav.channels,
                                  wav.sample_bytes)) {
            SDL_Log("audio: can't write %s", relative.c_str());
            return false;
        }
        ++written;
        const std::string frames = std::to_string(wav.frames);
        // The loop written here is the whole file, from 0 to the frame count; loop points held in
        // the source appear separately as markers.
        text += "\n  (file " + bsexp::sexp_quote_string(relative) + ") (rate " + std::to_string(wav.rate) +
                ") (channels " + std::to_string(wav.channels) + ") (frames " + frames + ") (seconds " +
                seconds_text(wav.frames, wav.rate) + ")\n  (loop (start 0) (end " + frames + ")) " +
                write_peak_db(measure_peak_level_bytes(wav.sample_bytes));
        // Added only where the data chunk's size disagrees with what is played or a partial frame
        // was dropped, such as 1006 bytes played against 1000 declared.
        if (wav.played_bytes != wav.declared_bytes || wav.leftover != 0)
            text += " (data-chunk-bytes " + std::to_string(wav.declared_bytes) + ") (played-bytes " +
                    std::to_string(wav.played_bytes) + ")";
        bool markers_too_long = false;
        // Read from the source bytes, because the WAV written above holds no cue or label chunks.
        const std::string markers = read_wav_markers(file, wav.chunks, &markers_too_long);
        if (markers_too_long) {
            SDL_Log("audio: %s: its cue points' labels pass %zu bytes of text", name.c_str(),
                    kWavMarkersTextMax);
            return false;
        }
        text += markers + ")\n";
        manifest.entries.push_back("(music (index " + std::to_string(row) + ") (source " +
                                   bsexp::sexp_quote_string(found->second) + ") (file " +
                                   bsexp::sexp_quote_string(relative) + "))");
    }
    // Reached only when every row was converted or missing. An earlier return leaves the WAVs
    // written so far in place.
    if (!write_text_file(context.out_dir + "/audio/music.sexp", text))
        return false;
    manifest.entries.push_back("(music-table (table 0x254398) (file \"audio/music.sexp\"))");
    std::printf("audio: %d music files of %d table rows (%d rows have no file)\n", written, kMusicRows,
                without_file);
    return true;
}

bool extract_movies(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest)
{
    const DiscFolderIndex index = index_disc_folder(disc, "Media/movie");
    std::error_code ignored;
    std::filesystem::create_directories(context.out_dir + "/movies", ignored);
    std::filesystem::create_directories(context.out_dir + "/audio/adx", ignored);

    std::string text =
        ";; movie_files 0x25943C: the game's movies (MPEG-1 video, ADX sound) by movie number; ";
    text += kAudioStreamsWriterComment;
    text += "\n";
    int copied = 0;
    int decoded = 0;
    std::string empty_rows; // rows whose name is empty: no movie, told once below
    for (std::int32_t movie = 0; movie < kMovieRows; ++movie) {
        if (extract_cancelled(context))
            return false;
        const std::string path = xbe_name_at(disc.xbe, kMovieFilesAddress, movie);
        // Table entries may carry a path with backslashes. The part after the last one is the file
        // name: "A\B.MPG" gives "B.MPG", and a path ending in a backslash gives an empty name.
        const std::size_t slash = path.rfind('\\');
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        // Shared by the missing and the copied form of the row, so both start alike.
        const std::string head =
            "(movie (index " + std::to_string(movie) + ") (name " + bsexp::sexp_quote_string(name) + ")";
        const auto found = name.empty() ? index.end() : index.find(ascii_upper(name));
        if (found == index.end()) {
            // Empty names are collected into a single message after the loop, while a named movie
            // that isn't found is reported at once. Both rows read as missing in the list.
            if (name.empty())
                empty_rows += (empty_rows.empty() ? "" : ", ") + std::to_string(movie);
            else
                SDL_Log("audio: movie %s is not on the disc", name.c_str());
            text += head + " (missing))\n";
            continue;
        }

        const std::vector<std::uint8_t> bytes = read_source_file(disc.source, found->second);
        const std::string copy = "movies/" + name;
        // The movie is passed on byte for byte; the view carries its length, so NUL bytes don't
        // cut it short. An empty read counts as a failure, and the name is tested before anything
        // is written.
        if (bytes.empty() || !streams_plain_file_name(name) ||
            !write_text_file(context.out_dir + "/" + copy,
                             std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
            SDL_Log("audio: can't copy %s", name.c_str());
            return false;
        }
        ++copied;
        text += head + " (file " + bsexp::sexp_quote_string(copy) + ")";

        const std::vector<std::uint8_t> stream = extract_pes_stream(bytes, kMovieAudioStream, &context);
        // Must come before the stream is judged: a cancelled extraction could otherwise be listed
        // as a movie without sound.
        if (extract_cancelled(context))
            return false;
        AdxInfo adx;
        std::string reason;
        if (stream.empty())
            reason = "no ADX stream";
        else
            decode_adx(stream, adx, reason, &context); // its reason is set exactly when it fails
        // A cancelled decode also sets reason. Returning here keeps "cancelled" from being written
        // to the list as the cause of unread audio.
        if (extract_cancelled(context))
            return false;
        // Sound that can't be decoded isn't fatal. The copied movie stays, the list records the
        // reason, and the loop goes on to the next row.
        if (!reason.empty()) {
            SDL_Log("audio: %s: %s", name.c_str(), reason.c_str());
            text += " (audio-unread " + bsexp::sexp_quote_string(reason) + "))\n";
            continue;
        }

        // The name passed the plain-name test before the copy, so it isn't tested again here.
        const std::string relative = "audio/adx/" + strip_extension(name) + ".wav";
        if (!write_wav_file(context.out_dir + "/" + relative, std::uint32_t(adx.rate),
                            std::uint32_t(adx.channels), adx.samples)) {
            SDL_Log("audio: can't write %s", relative.c_str());
            return false;
        }
        ++decoded;
        text += "\n  (audio (file " + bsexp::sexp_quote_string(relative) + ") (format adx) (rate " +
                std::to_string(adx.rate) + ") (channels " + std::to_string(adx.channels) + ") (frames " +
                std::to_string(adx.frames) + ") (seconds " +
                seconds_text(adx.frames, std::uint32_t(adx.rate)) + ")\n    (adx-version " +
                std::to_string(adx.version) + ") (cutoff " + std::to_string(adx.cutoff) + ") (adx-bytes " +
                std::to_string(stream.size()) + ") ";
        // These are the loop values from the ADX header, listed as stored and not checked against
        // the frame count. The WAV itself carries no loop.
        if (adx.loop)
            text += "(loop (start " + std::to_string(adx.loop_start) + ") (end " +
                    std::to_string(adx.loop_end) + ")) ";
        else
            text += "(loop none) ";
        text += write_peak_db(measure_peak_level(adx.samples)) + "))\n";
        // Added last, so a movie line in the manifest means that both the copy and its WAV were
        // written.
        manifest.entries.push_back("(movie (index " + std::to_string(movie) + ") (source " +
                                   bsexp::sexp_quote_string(found->second) + ") (file " +
                                   bsexp::sexp_quote_string(copy) + ") (audio " +
                                   bsexp::sexp_quote_string(relative) + "))");
    }
    if (!empty_rows.empty())
        SDL_Log("audio: movie_files rows with an empty name, so no movie: %s", empty_rows.c_str());
    if (!write_text_file(context.out_dir + "/audio/movies.sexp", text))
        return false;
    // The table is written even when no movie is on the disc, so the manifest names it always.
    manifest.entries.push_back("(movie-table (table 0x25943c) (file \"audio/movies.sexp\"))");
    std::printf("audio: %d movies copied, %d ADX tracks decoded\n", copied, decoded);
    return true;
}

} // namespace extract
