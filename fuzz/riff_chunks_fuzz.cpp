// libFuzzer target for the RIFF chunk lister and the cue markers: chunks stand in order,
// each header inside the buffer; the markers text is empty or one markers clause that
// parses, with no more markers than the bytes could hold.

#include <cstdint>
#include <string>
#include <vector>

#include "extract/audio/audio_files.h"
#include "fuzz_check.h"
#include "sexp/sexp_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<extract::RiffChunk> chunks = extract::list_riff_chunks(data, size);
    std::uint64_t previous = 12;
    for (const extract::RiffChunk& chunk : chunks) {
        CHECK(chunk.id.size() == 4);
        CHECK(chunk.data_offset >= previous + 8);
        CHECK(chunk.data_offset <= size);
        previous = chunk.data_offset;
    }
    CHECK(size >= 20 || chunks.empty());

    const std::string markers = extract::read_wav_markers(std::span<const std::uint8_t>(data, size), chunks);
    if (markers.empty())
        return 0;
    CHECK(markers.rfind("\n  (markers", 0) == 0);
    CHECK(markers.back() == ')');
    CHECK(bsexp::sexp_parse_text(markers).ok);
    std::size_t count = 0;
    for (std::size_t at = markers.find("(marker "); at != std::string::npos;
         at = markers.find("(marker ", at + 1))
        ++count;
    CHECK(count * 24 <= size);
    return 0;
}
