// Runs the menus' table readers over text from the input: the songs table, then the
// song look-ups and texts, the owned list and the menu jukebox over what was read.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "music/jukebox.h"
#include "music/music_choice.h"
#include "music/songs.h"
#include "sexp/sexp_parser.h"

namespace {

class SilentPort final : public MusicPort {
public:
    bool has_audio() const override { return false; }
    bool is_playing() const override { return false; }
    std::int32_t current_track() const override { return -1; }
    void play(std::int32_t, bool, float) override {}
    std::int32_t cadence() const override { return 60; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Jukebox jukebox;
    std::string error;
    const bool read = read_songs_document(
        jukebox, bsexp::sexp_parse(std::string(reinterpret_cast<const char*>(data), size)), error);
    if (read != (jukebox.songs.size() == kSongCount))
        std::abort();
    for (std::size_t i = 0; i < jukebox.songs.size(); ++i) {
        if (jukebox.songs[i].id != static_cast<std::int32_t>(i) || jukebox.songs[i].bio.size() > 31)
            std::abort();
        (void)song_caption(jukebox.songs[i]);
        (void)song_credit_text(jukebox, static_cast<std::int32_t>(i));
    }
    std::array<std::uint8_t, 210> flags;
    flags.fill(1);
    std::array<std::int32_t, kOwnedSongLimit> owned{};
    if (owned_songs(jukebox, flags, owned) > kOwnedSongLimit)
        std::abort();
    SilentPort port;
    for (std::int32_t key = 0; key < 4; ++key)
        select_song(jukebox, port, key, 1.0f);
    return 0;
}
