// libFuzzer target for the stage tables' four texts: the input becomes the stored bytes of
// one section at 0x200000 over every address they read, so every count, address and list
// end comes from the fuzzer. The time and memory bounds check that no count grows a text
// without limit; each text still has its eight selectors and ends with a line feed.

#include <cstdint>
#include <string>
#include <vector>

#include "extract/stages/stage_lighting_text.h"
#include "extract/stages/stage_props_text.h"
#include "extract/stages/stage_scene.h"
#include "fuzz_check.h"
#include "setup/xbe_image.h"

namespace {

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
    XbeImage xbe;
    XbeSection section;
    section.name = ".data";
    section.virtual_address = 0x200000;
    section.raw_size = static_cast<std::uint32_t>(size);
    section.virtual_size = 0x220000;
    xbe.sections.push_back(section);
    xbe.bytes.assign(data, data + size);
    const std::string texts[] = {extract::write_stage_scene(xbe), extract::write_stage_lighting(xbe),
                                 extract::write_stage_props_text(xbe), extract::write_rand_table_text(xbe)};
    CHECK(stage_fuzz_count(texts[0], "(stage (selector ") == 8);
    CHECK(stage_fuzz_count(texts[1], "(lighting (selector ") == 8);
    CHECK(stage_fuzz_count(texts[2], "(stage-props (selector ") == 8);
    for (const std::string& text : texts)
        CHECK(!text.empty() && text.back() == '\n');
    CHECK(stage_fuzz_count(texts[0], "    (point ") <= 8 * 1001);
    CHECK(stage_fuzz_count(texts[1], "    (lamp ") <= 8 * 1001);
    return 0;
}
