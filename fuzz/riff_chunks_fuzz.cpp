// libFuzzer target for the RIFF chunk lister and the cue markers: chunks stand in order,
// each header inside the buffer; the markers text is empty or one markers clause that
// parses, with no more markers than the bytes could hold.

#include <cstdint>
#include <string>
#include <vector>

#include "extract/audio/audio_files.h"
#include "fuzz_check.h"
#include "sexp/sexp_parser.h"

namespace {

// The text with its quoted strings left out: a label may itself spell "(marker ".
std::string without_strings(const std::string& text)
{
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (quoted && text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            quoted = !quoted;
        } else if (!quoted) {
            out += text[i];
        }
    }
    return out;
}

} // namespace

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

    bool too_long = false;
    const std::string markers =
        extract::read_wav_markers(std::span<const std::uint8_t>(data, size), chunks, &too_long);
    CHECK(!too_long || markers.empty());
    if (markers.empty())
        return 0;
    CHECK(markers.size() <= extract::kWavMarkersTextMax + 4096);
    CHECK(markers.rfind("\n  (markers", 0) == 0);
    CHECK(markers.back() == ')');
    CHECK(bsexp::sexp_parse_text(markers).ok);
    const std::string bare = without_strings(markers);
    std::size_t count = 0;
    for (std::size_t at = bare.find("(marker "); at != std::string::npos; at = bare.find("(marker ", at + 1))
        ++count;
    CHECK(count * 24 <= size);
    return 0;
}
