// libFuzzer target for the game source: writes the input out as a small disc image, opens it,
// lists every directory and reads every file. An open that fails says why; an opened table
// holds only entries whose data lies in the image, and every read is the entry's size.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_support.h"
#include "setup/game_source.h"

namespace {

const std::string& image_path()
{
    static const std::string path = qt_fuzz::scratch_folder() + "/game.iso";
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FILE* out = std::fopen(image_path().c_str(), "wb");
    if (!out)
        return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);

    GameSource source;
    SourceFailure failure = SourceFailure::none;
    std::string error = "kept";
    if (!open_game_source(source, image_path(), failure, error)) {
        CHECK(failure != SourceFailure::none && error != "kept");
        return 0;
    }
    CHECK(failure == SourceFailure::none && error == "kept");
    CHECK(source.is_image && !source.files.empty() && source.files.size() == source.names.size());
    for (const auto& [key, file] : source.files) {
        CHECK(source_path_key(source.names.at(key)) == key);
        if (file.is_dir) {
            for (const std::string& name : list_source_dir(source, key))
                CHECK(source_has(source, key + "/" + name));
            continue;
        }
        CHECK(file.offset + file.size <= source.image_size);
        CHECK(read_source_file(source, key).size() == file.size);
    }
    return 0;
}
