// libFuzzer target for the stage tables' four texts: the input becomes the first stored
// bytes of one section at 0x200000 over every address they read, so every count, address and
// list end comes from the fuzzer. Past the input the section holds 0xFF bytes, as does a
// section over the lowest addresses: a count there reads -1 and a list the input doesn't
// reach ends at once instead of running to its bound, so a run costs what its input asks.
// A run writes one of the texts, picked by the input's last byte. The time and memory bounds
// check that no count grows a text without limit; each text still has its eight selectors
// and ends with a line feed.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "extract/stages/stage_lighting_text.h"
#include "extract/stages/stage_props_text.h"
#include "extract/stages/stage_scene.h"
#include "fuzz_check.h"
#include "setup/xbe_image.h"

namespace {

constexpr std::uint32_t kStageFuzzBase = 0x200000;
constexpr std::uint32_t kStageFuzzSize = 0x220000;
constexpr std::uint32_t kStageFuzzLowSize = 0x10000;

// The image every run reuses: the main section's stored bytes first, then the low section's.
XbeImage& stage_fuzz_image()
{
    static XbeImage xbe = [] {
        XbeImage image;
        image.bytes.assign(kStageFuzzSize + kStageFuzzLowSize, 0xFF);
        XbeSection section;
        section.name = ".data";
        section.virtual_address = kStageFuzzBase;
        section.raw_size = kStageFuzzSize;
        section.virtual_size = kStageFuzzSize;
        image.sections.push_back(section);
        section.name = ".low";
        section.virtual_address = 0;
        section.raw_offset = kStageFuzzSize;
        section.raw_size = kStageFuzzLowSize;
        section.virtual_size = kStageFuzzLowSize;
        image.sections.push_back(section);
        return image;
    }();
    return xbe;
}

std::size_t stage_fuzz_count(const std::string& text, const std::string& head)
{
    std::size_t count = 0;
    const std::string after = "\n" + head;
    for (std::size_t at = text.find(after); at != std::string::npos; at = text.find(after, at + 1))
        ++count;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    XbeImage& xbe = stage_fuzz_image();
    const std::size_t used = std::min<std::size_t>(size, kStageFuzzSize);
    std::memcpy(xbe.bytes.data(), data, used);
    // One of the four texts a run, picked by the input's last byte: the shapes alone, the
    // program's own count, are thousands of lines each run.
    const std::uint8_t pick = size > 0 ? data[size - 1] % 4 : 0;
    if (pick == 0) {
        const std::string text = extract::write_stage_scene(xbe);
        CHECK(stage_fuzz_count(text, "(stage (selector ") == 8);
        CHECK(stage_fuzz_count(text, "    (point ") <= 8 * 1001);
        CHECK(!text.empty() && text.back() == '\n');
    } else if (pick == 1) {
        const std::string text = extract::write_stage_lighting(xbe);
        CHECK(stage_fuzz_count(text, "(lighting (selector ") == 8);
        CHECK(stage_fuzz_count(text, "    (lamp ") <= 8 * 1001);
        CHECK(!text.empty() && text.back() == '\n');
    } else if (pick == 2) {
        const std::string text = extract::write_stage_props_text(xbe);
        CHECK(stage_fuzz_count(text, "(stage-props (selector ") == 8);
        CHECK(!text.empty() && text.back() == '\n');
    } else {
        const std::string text = extract::write_rand_table_text(xbe);
        CHECK(!text.empty() && text.back() == '\n');
    }
    std::memset(xbe.bytes.data(), 0xFF, used);
    return 0;
}
