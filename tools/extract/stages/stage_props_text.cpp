/*
 * Prints the stage props, routes and related tables of the executable, and the random table, as
 * two separate texts, and writes such a text to disk. write_stage_props_text goes through the
 * selectors first, then prints the routes once for all of them, then the tables that refer to
 * routes by address. stage_routes gathers those routes from two tables and merges repeats. Points
 * go through format_stage_point, so the z flip is made in one place; rotations and cells are
 * negated where they are printed.
 */
#include "extract/stages/stage_props_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <SDL3/SDL_log.h>

#include "base/path_from_utf8.h"
#include "extract/stages/stage_scene.h"
#include "extract/tables/float_format.h"
#include "extract/text/text_file.h"

namespace extract {

namespace {

constexpr std::uint32_t kPropsScores = 0x203654;
constexpr std::uint32_t kPropsAssetSets = 0x22E278;
constexpr std::uint32_t kPropsCraftSets = 0x22E298;
constexpr std::uint32_t kPropsSkySets = 0x22E2A0;
constexpr std::uint32_t kPropsPlacements = 0x22E550;
constexpr std::uint32_t kPropsShapes = 0x22E570;
constexpr std::uint32_t kPropsTypes = 0x22E700;
constexpr std::uint32_t kPropsRouteChoices = 0x21C2E8;
constexpr std::uint32_t kPropsRouteCounts = 0x21C64C;
constexpr std::uint32_t kPropsEndingSpeeds = 0x21C66C;
constexpr std::uint32_t kPropsSkyRoutes = 0x21C688;
constexpr std::uint32_t kPropsSkyLastSegments = 0x21C6A8;
constexpr std::uint32_t kPropsCraftModels = 0x21C1B8;
constexpr std::uint32_t kPropsSkyScreenTextures = 0x21C280;
constexpr std::uint32_t kPropsCrateModels = 0x21C298;
constexpr std::uint32_t kPropsAmbiencePoints = 0x221274;
constexpr std::uint32_t kPropsMoonPoints = 0x2212A4;
constexpr std::uint32_t kPropsMoonTextures = 0x2212D8;
constexpr std::uint32_t kPropsRandTable = 0x201578;

constexpr std::uint32_t kPropsRowSize = 52;
// Most placement rows read for a selector, so a list with no -1 row still ends.
constexpr std::uint32_t kPropsRowsBound = 100;
constexpr std::uint32_t kPropsShapeSize = 432;
// Rows of 28 bytes: the route's address, its last segment, then the settings printed as a
// route-choice.
constexpr std::uint32_t kPropsRouteChoiceSize = 28;
constexpr std::uint32_t kPropsRouteChoiceRows = 31;
// Four points of three floats, 4 * 12 bytes.
constexpr std::uint32_t kPropsSegmentSize = 48;
// Not stored in the executable: the program's own count of each selector's shapes.
constexpr std::array<std::uint32_t, kStageSelectors> kPropsShapeCounts = {16, 16, 12, 12, 12, 12, 6, 6};

// A value printed negated, a zero of either sign as "0".
std::string props_negated(float value)
{
    const float negated = -value;
    // -0.0f == 0.0f is true, so a negated zero is swapped for a plain one; otherwise it would
    // print "-0".
    return format_float_g9(negated == 0.0f ? 0.0f : negated);
}

std::string props_hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

std::string props_int(const XbeImage& xbe, std::uint32_t address)
{
    return std::to_string(xbe_read_i32(xbe, address));
}

// count int32 from the address on, single spaces.
std::string props_ints(const XbeImage& xbe, std::uint32_t address, std::uint32_t count)
{
    // The space goes before every value but the first, so the result can sit directly before a
    // closing bracket. A count of 0 gives an empty string.
    std::string out;
    for (std::uint32_t k = 0; k < count; ++k) {
        if (k != 0)
            out += ' ';
        out += props_int(xbe, address + 4 * k);
    }
    return out;
}

void props_append_placements(std::string& out, const XbeImage& xbe, std::uint32_t rows)
{
    out += "  (placements  ; D_0022E550 rows: model alt pos rot cell shape gate\n";
    for (std::uint32_t j = 0; j < kPropsRowsBound; ++j) {
        const std::uint32_t row = rows + kPropsRowSize * j;
        const std::int32_t model = xbe_read_i32(xbe, row);
        // A model of -1 marks the end of the list; the rest of that row is not read.
        if (model == -1)
            break;
        // In 64 bits, so the least int32 prints its positive negation.
        const std::int64_t cell_z = -static_cast<std::int64_t>(xbe_read_i32(xbe, row + 40));
        // The first two rotation angles are negated and the third is kept, while in the position
        // and the cell it is the third value that changes sign.
        out += "    (prop (model " + std::to_string(model) + ") (alt " + props_int(xbe, row + 4) + ") (pos " +
               format_stage_point(xbe, row + 8) + ") (rot " + props_negated(xbe_read_f32(xbe, row + 20)) +
               " " + props_negated(xbe_read_f32(xbe, row + 24)) + " " +
               format_float_g9(xbe_read_f32(xbe, row + 28)) + ") (cell " + props_int(xbe, row + 32) + " " +
               props_int(xbe, row + 36) + " " + std::to_string(cell_z) + ") (shape " +
               props_int(xbe, row + 44) + ") (gate " + props_int(xbe, row + 48) + "))\n";
    }
    out += "  )\n";
}

// Appends count shapes of twelve triangles each. It must come last in a selector's form, since its
// final line closes the stage-props form as well as the shapes.
void props_append_shapes(std::string& out, const XbeImage& xbe, std::uint32_t shapes, std::uint32_t count)
{
    out += "  (shapes  ; D_0022E570, twelve triangles v0 v1 v2 each\n";
    for (std::uint32_t k = 0; k < count; ++k) {
        out += "    (shape";
        for (std::uint32_t t = 0; t < 12; ++t) {
            // A triangle is three points of 12 bytes, and twelve of them fill the 432 bytes of a
            // shape: triangle 2 of shape 1 starts at 432 + 72 = 504.
            const std::uint32_t triangle = shapes + kPropsShapeSize * k + 36 * t;
            out += "\n      (" + format_stage_point(xbe, triangle) + " " +
                   format_stage_point(xbe, triangle + 12) + " " + format_stage_point(xbe, triangle + 24) +
                   ")";
        }
        out += ")\n";
    }
    out += "  ))\n";
}

// Appends one form per distinct route. The address printed in it is what the route-choice and sky
// lines use to refer to the route.
void props_append_routes(std::string& out, const XbeImage& xbe, const StageRoutes& routes)
{
    for (const auto& [address, last] : routes) {
        std::int32_t written = last;
        // last is an index, not a count, so the cut is to one below the bound, which leaves as
        // many segments as the bound.
        if (last >= kStageListBound) {
            written = kStageListBound - 1;
            SDL_Log("stage-props: route 0x%x: last segment %d, 1001 segments written", address, last);
        }
        out += "(route (address " + props_hex(address) + ")";
        // The end is included: a last segment of 3 writes four segments, 0 to 3.
        for (std::int32_t k = 0; k <= written; ++k) {
            out += "\n    (segment";
            const std::uint32_t segment = address + kPropsSegmentSize * static_cast<std::uint32_t>(k);
            for (std::uint32_t j = 0; j < 4; ++j)
                out += " (" + format_stage_point(xbe, segment + 12 * j) + ")";
            out += ")";
        }
        out += ")\n";
    }
}

// Appends four points, each with a leading space and its own brackets. The caller writes the
// form's name before and the closing bracket after.
void props_append_points(std::string& out, const XbeImage& xbe, std::uint32_t address)
{
    for (std::uint32_t k = 0; k < 4; ++k)
        out += " (" + format_stage_point(xbe, address + 12 * k) + ")";
}

} // namespace

// The first two floats as stored and the third negated, with a zero printed as "0" and not "-0".
std::string format_stage_point(const XbeImage& xbe, std::uint32_t address)
{
    return format_float_g9(xbe_read_f32(xbe, address)) + " " +
           format_float_g9(xbe_read_f32(xbe, address + 4)) + " " +
           props_negated(xbe_read_f32(xbe, address + 8));
}

std::string format_int_pair(const XbeImage& xbe, std::uint32_t address)
{
    return props_ints(xbe, address, 2);
}

std::string format_selector_ints(const XbeImage& xbe, std::uint32_t address)
{
    return props_ints(xbe, address, kStageSelectors);
}

// Collects the routes named by the choice table and the sky table, keyed by address, with the last
// segment to write for each. A route named more than once gets one entry.
StageRoutes stage_routes(const XbeImage& xbe)
{
    StageRoutes routes;
    const auto name = [&routes](std::uint32_t address, std::int32_t last) {
        // A new entry starts at 0, so a negative last segment is raised to 0 and the route still
        // gets one segment.
        std::int32_t& held = routes.try_emplace(address, 0).first->second;
        // Keeps the longest use: a route named with 5 and later with 3 stays at 5, so the written
        // segments cover both.
        held = std::max(held, last);
    };
    for (std::uint32_t r = 0; r < kPropsRouteChoiceRows; ++r) {
        const std::uint32_t row = kPropsRouteChoices + kPropsRouteChoiceSize * r;
        name(xbe_read_u32(xbe, row), xbe_read_i32(xbe, row + 4));
    }
    // The sky routes and their last segments are two parallel tables, joined by the selector.
    for (std::uint32_t s = 0; s < kStageSelectors; ++s)
        name(xbe_read_u32(xbe, kPropsSkyRoutes + 4 * s), xbe_read_i32(xbe, kPropsSkyLastSegments + 4 * s));
    return routes;
}

std::string write_stage_props_text(const XbeImage& xbe)
{
    std::string out =
        ";; stage_props: the stage's props, the supply craft's and the sky craft's routes, the\n"
        ";; crates' and craft's models, the ambience points and the night sky (from the game's stage\n"
        ";; props, stage routes and stage scene sources). Port frame: z negated, prop\n"
        ";; rotations (-x, -y, z), cell z negated; shape triangles keep their vertex order (the\n"
        ";; game takes the normal as (v2 - v0) x (v1 - v0) so it is the original's mirrored).\n";
    out += "(prop-scores " + props_ints(xbe, kPropsScores, 9) + ")  ; D_00203654\n";
    out += "(asset-sets (props " + format_selector_ints(xbe, kPropsAssetSets) + ") (craft " +
           format_int_pair(xbe, kPropsCraftSets) + ") (sky " + format_int_pair(xbe, kPropsSkySets) +
           "))  ; D_0022E278, D_0022E298, D_0022E2A0 (entered by the game's stage asset set-up)\n";
    for (std::uint32_t s = 0; s < kStageSelectors; ++s) {
        out += "(stage-props (selector " + std::to_string(s) + ")\n";
        // The placements, types and shapes tables hold an address per selector, so the list's
        // address is read first and the rows from there.
        props_append_placements(out, xbe, xbe_read_u32(xbe, kPropsPlacements + 4 * s));
        const std::uint32_t count = kPropsShapeCounts[s];
        out += "  (types " + props_ints(xbe, xbe_read_u32(xbe, kPropsTypes + 4 * s), count) +
               ")  ; D_0022E700\n";
        props_append_shapes(out, xbe, xbe_read_u32(xbe, kPropsShapes + 4 * s), count);
    }
    // Routes are shared between selectors, so they stand outside the selector forms.
    props_append_routes(out, xbe, stage_routes(xbe));
    out += "(route-counts " + format_selector_ints(xbe, kPropsRouteCounts) + ")  ; D_0021C64C\n";
    out += ";; D_0021C2E8: row selector + choice * 8; rows 24.. by index for the ending\n";
    for (std::uint32_t r = 0; r < kPropsRouteChoiceRows; ++r) {
        const std::uint32_t row = kPropsRouteChoices + kPropsRouteChoiceSize * r;
        // The count is printed as stored, and stage_routes takes the same value as a last index: a
        // count of 5 goes with at least six written segments. The word at row + 16 is not printed.
        out += "(route-choice (row " + std::to_string(r) + ") (route " + props_hex(xbe_read_u32(xbe, row)) +
               ") (count " + props_int(xbe, row + 4) + ") (ingress " + props_int(xbe, row + 8) +
               ") (release-start " + props_int(xbe, row + 12) + ") (release-end " + props_int(xbe, row + 20) +
               ") (height " + format_float_g9(xbe_read_f32(xbe, row + 24)) + "))\n";
    }
    out += "(ending-speeds";
    // Seven floats, ending at 0x21C688 where the sky route addresses begin.
    for (std::uint32_t k = 0; k < 7; ++k)
        out += " " + format_float_g9(xbe_read_f32(xbe, kPropsEndingSpeeds + 4 * k));
    out += ")  ; D_0021C66C\n";
    out += "(sky-routes  ; D_0021C688, D_0021C6A8 by selector: route, last segment\n";
    for (std::uint32_t s = 0; s < kStageSelectors; ++s)
        out += "  (sky (route " + props_hex(xbe_read_u32(xbe, kPropsSkyRoutes + 4 * s)) + ") (count " +
               props_int(xbe, kPropsSkyLastSegments + 4 * s) + "))\n";
    out += ")\n";
    // Five pairs of int32 in a row, 8 bytes apart.
    out += "(craft-models (body " + format_int_pair(xbe, kPropsCraftModels) + ") (wreck " +
           format_int_pair(xbe, kPropsCraftModels + 8) + ") (rotor " +
           format_int_pair(xbe, kPropsCraftModels + 16) + ") (hatch-a " +
           format_int_pair(xbe, kPropsCraftModels + 24) + ") (hatch-b " +
           format_int_pair(xbe, kPropsCraftModels + 32) + "))  ; D_0021C1B8..D_0021C1D8\n";
    // Twenty values in pairs, the night index changing fastest: kind 3 at night 1 is value 3 * 2 +
    // 1 = 7, counted from 0.
    out += "(crate-models " + props_ints(xbe, kPropsCrateModels, 20) + ")  ; D_0021C298 [kind][night]\n";
    out += "(sky-screen-textures " + props_ints(xbe, kPropsSkyScreenTextures, 6) + ")\n";
    out += "(ambience-points";
    props_append_points(out, xbe, kPropsAmbiencePoints);
    out += ")  ; D_00221274 0x221274\n";
    out += "(moon-points";
    props_append_points(out, xbe, kPropsMoonPoints);
    out += ")  ; D_002212A4, by stage\n";
    out += "(moon-textures " + props_ints(xbe, kPropsMoonTextures, 30) + ")  ; D_002212D8, by day % 30\n";
    return out;
}

// The random table as one form. The order of the values must be kept, since the game steps through
// them.
std::string write_rand_table_text(const XbeImage& xbe)
{
    std::string out =
        ";; D_00201578 0x201578: the 0x7FF values the game's random number routine steps through "
        "(docs/port/architecture, \"Randomness\")\n(rand-table";
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(kRandTableValues); ++j) {
        // Sixteen values to a line: j = 0, 16, 32 begin new lines, and the others follow a space.
        out += j % 16 == 0 ? "\n  " : " ";
        out += props_int(xbe, kPropsRandTable + 4 * j);
    }
    out += ")\n";
    return out;
}

bool write_stage_props_file(const ExtractContext& context, const std::string& relative,
                            const std::string& text)
{
    // A folder that can't be made shows up as the write's failure, which names the file.
    std::error_code ignored;
    // Made on each call, so neither of the two files depends on the other being written first; a
    // folder that already exists is no error.
    std::filesystem::create_directories(path_from_utf8(context.out_dir + "/tables"), ignored);
    if (write_text_file(context.out_dir + "/" + relative, text))
        return true;
    // Logs the relative path, and the false result makes extract_stage_props stop before it adds
    // any manifest entry.
    SDL_Log("stage-props: can't write %s", relative.c_str());
    return false;
}

} // namespace extract
