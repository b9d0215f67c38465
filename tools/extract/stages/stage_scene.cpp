/*
 * Builds the text of the stage scene table as one string, reading each number from the executable
 * image at fixed addresses. The two LOD distances come first, then one stage form for each
 * selector, which holds two plain values, the entry points and the objects. The helpers append to
 * the string they are given, so the order of the calls is the order in the text. Both lists are
 * capped at kStageListBound, whatever the image holds.
 */
#include "extract/stages/stage_scene.h"

#include <array>
#include <cstdio>
#include <string>

#include <SDL3/SDL_log.h>

#include "extract/tables/float_format.h"
#include "sexp/sexp_quote.h"

namespace extract {

namespace {

constexpr std::uint32_t kSceneLodMid = 0x2211BC;
constexpr std::uint32_t kSceneLodFar = 0x2211C0;
constexpr std::uint32_t kSceneModelSets = 0x2211C4;
constexpr std::uint32_t kSceneCollisions = 0x2211E4;
// Unlike the other per-stage tables, which step four bytes a selector, this one has 12-byte rows:
// points address, count, yaws address. Selector 3 reads its row at 0x2014B8 + 36 = 0x2014DC.
constexpr std::uint32_t kSceneEntryRows = 0x2014B8;
constexpr std::uint32_t kSceneObjectRows = 0x221204;
constexpr std::uint32_t kSceneLodRows = 0x221224;
constexpr std::uint32_t kSceneZoneRows = 0x221244;

// Indexed by selector, so the order must stay stage by stage with day before night: selector 5 is
// stage 2 at night, "Umihotaru night".
constexpr std::array<const char*, kStageSelectors> kSceneStageNames = {
    "Shinjuku day",
    "Shinjuku night",
    "Shibuya day",
    "Shibuya night",
    "Umihotaru day",
    "Umihotaru night",
    "test arena (vidud) day",
    "test arena (vidud) night",
};

std::string scene_int(std::int32_t value)
{
    return std::to_string(value);
}

void scene_append_entry_points(std::string& out, const XbeImage& xbe, int selector)
{
    const std::uint32_t row = kSceneEntryRows + 12u * static_cast<std::uint32_t>(selector);
    const std::uint32_t points = xbe_read_u32(xbe, row);
    const std::int32_t count = xbe_read_i32(xbe, row + 4);
    const std::uint32_t yaws = xbe_read_u32(xbe, row + 8);
    out += "  (entry-points  ; D_002014B8\n";
    // A count of 1500 is logged as it stands and 1001 points are written; zero or a negative count
    // gives an empty list.
    std::int32_t written = count;
    if (count > kStageListBound) {
        written = kStageListBound;
        SDL_Log("stages: selector %d: %d entry points, 1001 written", selector, count);
    }
    for (std::int32_t k = 0; k < written; ++k) {
        const std::uint32_t at = points + 12u * static_cast<std::uint32_t>(k);
        // A plain change of sign, so a stored zero prints as -0.
        out += "    (point " + format_float_g9(xbe_read_f32(xbe, at)) + " " +
               format_float_g9(xbe_read_f32(xbe, at + 4)) + " " +
               format_float_g9(-xbe_read_f32(xbe, at + 8)) + " (yaw " +
               format_float_g9(-xbe_read_f32(xbe, yaws + 4u * static_cast<std::uint32_t>(k))) + "))\n";
    }
    out += "  )\n";
}

// Leaves the objects list open: the caller's closing line ends both it and the stage form, so
// nothing else can be appended to the stage after this call.
void scene_append_objects(std::string& out, const XbeImage& xbe, int selector)
{
    const auto s = static_cast<std::uint32_t>(selector);
    const std::uint32_t objects = xbe_read_u32(xbe, kSceneObjectRows + 4 * s);
    const std::uint32_t lods = xbe_read_u32(xbe, kSceneLodRows + 4 * s);
    const std::uint32_t zones = xbe_read_u32(xbe, kSceneZoneRows + 4 * s);
    out += "  (objects  ; D_00221204 rows, D_00221224 lods, D_00221244 zones\n";
    // No count is stored: a model of -1 ends the list, and the bound ends it when that mark never
    // comes. The three arrays run in parallel with different row sizes, so object 2 is at +32 in
    // the rows, +24 in the lods and +10 in the zones.
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(kStageListBound); ++j) {
        const std::uint32_t row = objects + 16 * j;
        const std::int32_t model = xbe_read_i32(xbe, row);
        if (model == -1)
            break;
        const std::uint32_t lod = lods + 12 * j;
        out +=
            "    (object (model " + scene_int(model) + ") (layer " + scene_int(xbe_read_i32(xbe, row + 4)) +
            ") (submit " + std::to_string(xbe_read_u8(xbe, row + 8)) + ") (animate " +
            scene_int(xbe_read_i32(xbe, row + 12)) + ") (lods " + scene_int(xbe_read_i32(xbe, lod)) + " " +
            scene_int(xbe_read_i32(xbe, lod + 4)) + " " + scene_int(xbe_read_i32(xbe, lod + 8)) + ") (zones";
        for (std::uint32_t z = 0; z < 5; ++z)
            out += " " + std::to_string(xbe_read_u8(xbe, zones + 5 * j + z));
        out += "))\n";
    }
}

} // namespace

std::string write_stage_scene(const XbeImage& xbe)
{
    std::string out =
        ";; stage_scene: per stage selector (stage * 2 + night), from the XBE tables named below.\n"
        ";; Positions are in the port frame (the original's with z negated), yaws negated to match.\n";
    out += "(lod-distances (mid " + format_float_g9(xbe_read_f32(xbe, kSceneLodMid)) + ") (far " +
           format_float_g9(xbe_read_f32(xbe, kSceneLodFar)) + "))  ; D_002211BC, D_002211C0\n";
    for (int s = 0; s < kStageSelectors; ++s) {
        const auto at = static_cast<std::uint32_t>(s) * 4;
        out += "(stage (selector " + std::to_string(s) + ") (name " +
               bsexp::sexp_quote_string(kSceneStageNames[s]) + ")\n";
        out += "  (model-set " + scene_int(xbe_read_i32(xbe, kSceneModelSets + at)) + ")  ; D_002211C4\n";
        out += "  (collision " + scene_int(xbe_read_i32(xbe, kSceneCollisions + at)) + ")  ; D_002211E4\n";
        scene_append_entry_points(out, xbe, s);
        scene_append_objects(out, xbe, s);
        out += "  ))\n";
    }
    return out;
}

} // namespace extract
