// libFuzzer target for the sound-effect bank reader: the input, behind the bank magic, is
// read into its index text with every decoded cue kept in memory. The index parses as
// s-expressions, holds one cue entry per cue handed over, and every cue's samples are
// whole frames of one or two channels.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "extract/audio/se_banks.h"
#include "fuzz_check.h"
#include "sexp/sexp_parser.h"

namespace {

std::size_t se_fuzz_count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> file(8 + size);
    std::memcpy(file.data(), "SE BIN  ", 8);
    if (size > 0)
        std::memcpy(file.data() + 8, data, size);
    if (file.size() < 12)
        return 0;

    std::size_t cues = 0;
    const extract::SeCueSink keep = [&cues](const std::string& relative, std::uint32_t,
                                            std::uint32_t channels, std::span<const std::int16_t> samples) {
        CHECK(channels == 1 || channels == 2);
        CHECK(samples.size() % channels == 0);
        CHECK(relative.rfind("audio/se/fuzz/", 0) == 0);
        ++cues;
        return true;
    };
    extract::SeCueCounts counts;
    std::string index;
    CHECK(extract::read_se_bank(file, "fuzz", {1923, 3}, "\"fuzz\"", counts, keep, index));
    CHECK(counts.decoded == std::int32_t(cues));
    CHECK(counts.unread >= 0);
    CHECK(se_fuzz_count(index, "\n  (cue (index ") == cues);
    CHECK(index.size() >= 2 && index.compare(index.size() - 2, 2, ")\n") == 0);
    CHECK(bsexp::sexp_parse_text(index).ok);
    return 0;
}
