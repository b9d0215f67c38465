// libFuzzer target for the family readers of whole files of the copy: the music and movie
// steps of the audio family, the nav family and the system pictures. The input's first byte
// picks the reader; the rest becomes one file of a game folder in scratch space (a music WAV,
// a movie, a loose route graph or a TGA or BMP picture), named by a made-up executable's
// tables and catalogue, and the reader runs on it into a scratch data folder. Every reader
// ends in the fuzzer's bounds, and what it writes to the manifest names a file it wrote.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <vector>

#include "extract/audio/audio_streams.h"
#include "extract/families.h"
#include "fuzz_check.h"
#include "fuzz_quiet.h"
#include "fuzz_support.h"
#include "setup/extract_context.h"
#include "setup/game_disc.h"

namespace {

constexpr std::uint32_t kDiscFilesBase = 0x250000;
constexpr std::uint32_t kDiscFilesSize = 0x10000;
constexpr std::uint32_t kDiscFilesPool = 0x25F000; // the names the tables point at
constexpr std::uint32_t kDiscFilesMusicTable = 0x254398;
constexpr std::uint32_t kDiscFilesMovieTable = 0x25943C;

std::string disc_files_dir;

void disc_files_put(std::vector<std::uint8_t>& bytes, std::uint32_t address, std::uint32_t value)
{
    for (std::uint32_t k = 0; k < 4; ++k)
        bytes[address - kDiscFilesBase + k] = std::uint8_t(value >> (8 * k));
}

// The copy every run reuses: row 0 of the music and movie tables names one file each.
GameDisc& disc_files_disc()
{
    static GameDisc disc = [] {
        GameDisc made;
        made.source.root = disc_files_dir + "/game";
        made.xbe.bytes.assign(kDiscFilesSize, 0);
        XbeSection data;
        data.name = ".data";
        data.virtual_address = kDiscFilesBase;
        data.virtual_size = data.raw_size = kDiscFilesSize;
        made.xbe.sections.push_back(data);
        const char music[] = "BGM00.WAV";
        const char movie[] = "d:\\media\\movie\\OPEN.SFD";
        std::memcpy(made.xbe.bytes.data() + (kDiscFilesPool - kDiscFilesBase), music, sizeof music);
        std::memcpy(made.xbe.bytes.data() + (kDiscFilesPool + 0x40 - kDiscFilesBase), movie, sizeof movie);
        disc_files_put(made.xbe.bytes, kDiscFilesMusicTable, kDiscFilesPool);
        disc_files_put(made.xbe.bytes, kDiscFilesMovieTable, kDiscFilesPool + 0x40);
        AssetRecord graph;
        graph.path = "d:\\media\\nav\\stage00.enp";
        graph.kind = 10;
        made.assets.push_back(graph);
        return made;
    }();
    return disc;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    disc_files_dir = qt_fuzz::scratch_folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    GameDisc& disc = disc_files_disc();
    const std::string game = disc_files_dir + "/game";
    std::error_code ignored;
    std::filesystem::remove_all(game, ignored);
    const char* const files[] = {"Media/sound/BGM00.WAV", "Media/movie/OPEN.SFD", "Media/nav/stage00.enp",
                                 "Media/systemdata/logo.tga", "Media/systemdata/back.bmp"};
    const std::size_t pick = data[0] % 5;
    qt_fuzz::write_plain(game + "/" + files[pick],
                         std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    disc.assets[0].size = std::uint32_t(size - 1);

    ExtractContext context;
    context.out_dir = disc_files_dir + "/data";
    std::filesystem::remove_all(context.out_dir, ignored);
    FamilyManifest manifest;
    {
        qt_fuzz::QuietOutput quiet;
        if (pick == 0)
            extract::extract_music(disc, context, manifest);
        else if (pick == 1)
            extract::extract_movies(disc, context, manifest);
        else if (pick == 2)
            extract::extract_nav(disc, context, manifest);
        else
            extract::extract_systemdata(disc, context, manifest);
    }
    // Each manifest line names its file after "(file \"".
    for (const std::string& entry : manifest.entries) {
        const std::size_t at = entry.find("(file \"");
        if (at == std::string::npos)
            continue;
        const std::size_t end = entry.find('"', at + 7);
        CHECK(end != std::string::npos);
        CHECK(std::filesystem::is_regular_file(context.out_dir + "/" + entry.substr(at + 7, end - at - 7)));
    }
    return 0;
}
