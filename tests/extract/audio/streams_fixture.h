#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "setup/extract_run.h"
#include "support/test_support.h"

namespace streams_test {

// A game folder with Media/sound and Media/movie, and an executable of one section over
// the music and movie tables with room for their names. Every song and state plays track
// -1 until a test says otherwise; every name points at an empty string.
struct StreamsFixture {
    static constexpr std::uint32_t kStart = 0x1EF000;
    static constexpr std::uint32_t kNames = 0x25A000;
    static constexpr std::uint32_t kEnd = 0x262000;
    qt_test::TempDir dir;
    GameDisc disc;
    ExtractContext context;
    FamilyManifest manifest;
    std::uint32_t next_name = kNames + 1;
    std::string printed; // the last run's standard output
    std::string errors;  // and its standard error

    StreamsFixture();
    void put_u32(std::uint32_t address, std::uint32_t value);
    void music_name(int row, const std::string& name);
    void movie_path(int movie, const std::string& path);
    void song_track(int song, std::int32_t track);
    void state_track(int state, std::int32_t track);
    void sound_file(const std::string& name, const std::string& bytes);
    void movie_file(const std::string& name, const std::string& bytes);
    bool run_music();
    bool run_movies();
    std::filesystem::path out(const std::string& relative) const { return dir / ("out/" + relative); }
    std::string read_out(const std::string& relative) const { return qt_test::read_file(out(relative)); }
};

// A WAV image: "RIFF", the fmt chunk of these fields (fmt_bytes of them kept), an optional
// pad chunk that moves the data payload, the data chunk declaring declared bytes (or the
// data's size when negative), then the data and any chunks after.
struct SourceWav {
    std::uint16_t tag = 1;
    std::uint16_t channels = 2;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    std::size_t fmt_bytes = 16;
    std::size_t pad = 0; // bytes of a "junk" chunk's data before the data chunk (0: none)
    std::int64_t declared = -1;
    std::string data;
    std::string after;
    std::string build() const;
};

// count little-endian 16-bit values of a fixed seed.
std::string random_pcm(std::size_t values, std::uint32_t seed);

} // namespace streams_test
