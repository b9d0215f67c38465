// libFuzzer target for the effects file's text: parses the input as default.xbe and builds
// the whole of tables/effects.sexp from whatever its sections hold. Reads never fail, so the
// text always has its 62 effects and 79 effect sets, one line each, a particle form for each
// record counted, and no blank line.

#include <cstdint>
#include <string>
#include <vector>

#include "extract/effects/effects_file.h"
#include "fuzz_check.h"
#include "setup/xbe_image.h"

namespace {

std::size_t effects_fuzz_lines_starting(const std::string& text, const std::string& head)
{
    std::size_t count = text.rfind(head, 0) == 0 ? 1 : 0;
    const std::string after = "\n" + head;
    for (std::size_t at = text.find(after); at != std::string::npos; at = text.find(after, at + 1))
        ++count;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    XbeImage xbe;
    std::string error;
    xbe_parse(xbe, std::vector<std::uint8_t>(data, data + size), "default.xbe", error);
    const extract::EffectsText effects = extract::effects_file_text(xbe);
    const std::string& text = effects.text;
    CHECK(effects_fuzz_lines_starting(text, "(effect ") == 62);
    CHECK(effects_fuzz_lines_starting(text, "(effect-set ") == 79);
    CHECK(effects_fuzz_lines_starting(text, "(particle ") == effects.particle_count);
    // At most 62 lists of 32 rows name a record each.
    CHECK(effects.particle_count <= 62 * 32);
    CHECK(text.find("\n\n") == std::string::npos && !text.empty() && text.back() == '\n');
    return 0;
}
