// libFuzzer target for the scenes family's five table texts: the input fills the tables'
// own addresses in turn, then a pool their pointers may name, all in one section of an
// executable held in memory. Every text parses, with the number of forms its writer states;
// a rail whose stored count doesn't fit the section is refused, and only then.
// A curve holds at most 0x1FFF keys, so the scene texts stay bounded without a limit here.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "extract/scenes/bark_rules.h"
#include "extract/scenes/camera_rails_text.h"
#include "extract/scenes/ending_shots_text.h"
#include "extract/scenes/scene_cameras_text.h"
#include "extract/scenes/trophy_map.h"
#include "fuzz_check.h"
#include "setup/xbe_image.h"
#include "sexp/sexp.h"
#include "sexp/sexp_parser.h"

namespace {

constexpr std::uint32_t kScenesFuzzBase = 0x1B5000;
constexpr std::uint32_t kScenesFuzzEnd = 0x25A000;
constexpr std::uint32_t kScenesFuzzPool = 0x1C0000; // free room for curves, rails and zones
constexpr std::uint32_t kScenesFuzzPoolSize = 0x10000;

struct ScenesFuzzWindow {
    std::uint32_t address;
    std::uint32_t size;
};

// The tables' own bytes, filled first so that a short input reaches every table.
constexpr ScenesFuzzWindow kScenesFuzzWindows[] = {
    {extract::kSceneCameraRows, 47 * 12}, {extract::kCameraRailTable, 64},
    {extract::kCameraRailZones, 32},      {extract::kBarkSpeakerRules, 0x2038D0 + 35 * 4 - 0x203768},
    {extract::kRankerDefeatScripts, 12},  {extract::kTrophyMap, 64 * 8},
    {extract::kEndingShots, 11 * 52},     {extract::kEndingBeeps, 32 * 4},
    {extract::kEndingRouteSpeeds, 7 * 4}, {kScenesFuzzPool, kScenesFuzzPoolSize},
};

std::uint32_t scenes_fuzz_forms(const std::string& text)
{
    const bsexp::SexpDocument doc = bsexp::sexp_parse_text(text);
    CHECK(doc.ok);
    return bsexp::sexp_top_form_count(doc);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    XbeImage xbe;
    xbe.bytes.assign(kScenesFuzzEnd - kScenesFuzzBase, 0);
    XbeSection section;
    section.name = ".data";
    section.virtual_address = kScenesFuzzBase;
    section.virtual_size = kScenesFuzzEnd - kScenesFuzzBase;
    section.raw_size = section.virtual_size;
    xbe.sections.push_back(section);
    std::size_t at = 0;
    for (const ScenesFuzzWindow& window : kScenesFuzzWindows) {
        const std::size_t n = std::min<std::size_t>(window.size, size - at);
        std::memcpy(xbe.bytes.data() + (window.address - kScenesFuzzBase), data + at, n);
        at += n;
    }

    std::int32_t scenes = -1;
    CHECK(scenes_fuzz_forms(extract::scene_cameras_text(xbe, scenes)) == static_cast<std::uint32_t>(scenes));
    CHECK(scenes >= 0 && scenes <= 47);
    std::string rails;
    std::string error;
    bool rails_fit = true;
    for (std::uint32_t rail = 0; rail < 8; ++rail) {
        const std::uint32_t points = xbe_read_u32(xbe, extract::kCameraRailTable + 8 * rail);
        const std::int64_t count = xbe_read_i32(xbe, extract::kCameraRailTable + 4 + 8 * rail);
        const std::uint64_t end =
            std::uint64_t{points} + 12 * static_cast<std::uint64_t>(std::max<std::int64_t>(count, 0));
        rails_fit =
            rails_fit && (points == 0 || count <= 0 || (points >= kScenesFuzzBase && end <= kScenesFuzzEnd));
    }
    CHECK(extract::camera_rails_text(xbe, rails, error) == rails_fit);
    if (rails_fit)
        CHECK(scenes_fuzz_forms(rails) == 8);
    else
        CHECK(rails.empty() && error.find("camera rail ") == 0);
    CHECK(scenes_fuzz_forms(extract::bark_rules_text(xbe)) == 5);
    std::int32_t pairs = -1;
    const std::string trophies = extract::trophy_map_text(xbe, pairs);
    CHECK(pairs >= 0 && pairs <= 64);
    const bsexp::SexpDocument map = bsexp::sexp_parse_text(trophies);
    CHECK(map.ok && bsexp::sexp_top_form_count(map) == 1);
    CHECK(bsexp::sexp_child_count(bsexp::sexp_top_form(map, 0)) == static_cast<std::uint32_t>(pairs) + 1);
    CHECK(scenes_fuzz_forms(extract::ending_shots_text(xbe)) == 13);
    return 0;
}
