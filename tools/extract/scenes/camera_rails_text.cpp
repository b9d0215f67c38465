/*
 * Writes the camera rails of the executable as text, each with its points and its five zone
 * ranges. camera_rails_text walks two tables in step by rail number, one giving the points'
 * address and count, the other the zones' address. It checks the size of each point list before
 * reading it, and one bad list fails the whole text. write_camera_rails logs that failure and
 * otherwise passes the text on to be written.
 */
#include "extract/scenes/camera_rails_text.h"

#include <cstdio>

#include <SDL3/SDL_log.h>

#include "extract/tables/float_format.h"
#include "extract/tables/sexp_table.h"
#include "extract/xbe_table_room.h"

namespace extract {

namespace {

constexpr int kRailZoneCount = 5;
constexpr std::uint32_t kRailPointSize = 12;
constexpr std::uint32_t kRailZoneSize = 8;

// A stored point 1, 2, 3 goes out as 1, 2, -3. The comparison with 0 holds for both signed zeros,
// so neither is written as a negative one.
void rails_append_point(std::string& text, const XbeImage& xbe, std::uint32_t at)
{
    const float z = xbe_read_f32(xbe, at + 8);
    const float y = xbe_read_f32(xbe, at + 4);
    const float x = xbe_read_f32(xbe, at);
    // The port frame negates z; a zero stays a plain 0.
    const float port_z = z == 0.0f ? 0.0f : -z;
    text += " (" + format_float_shortest(x) + " " + format_float_shortest(y) + " " +
            format_float_shortest(port_z) + ")";
}

} // namespace

bool camera_rails_text(const XbeImage& xbe, std::string& text, std::string& error)
{
    text = ";; (rails MODE (points (x y z) ...) (zones (first end) x5)), port frame";
    for (std::int32_t mode = 0; mode < kCameraRails; ++mode) {
        const auto m = static_cast<std::uint32_t>(mode);
        // Entries are 8 bytes, address then count: rail 3 has its address at 0x232A10 and its
        // count at 0x232A14.
        const std::uint32_t points = xbe_read_u32(xbe, kCameraRailTable + 8 * m);
        const std::int32_t count = xbe_read_i32(xbe, kCameraRailTable + 4 + 8 * m);
        text += "\n(rails " + std::to_string(mode) + "\n  (points";
        // A rail with no address or a count of 0 or less is no error; its points list stays empty.
        if (points != 0 && count > 0) {
            if (!xbe_table_fits(xbe, points, count, kRailPointSize)) {
                char line[160];
                std::snprintf(line, sizeof line,
                              "camera rail %d: point count %d doesn't fit the executable at 0x%x", mode,
                              count, points);
                error = line;
                // The rails before this one are already in the text, so it is emptied to keep a
                // partial table from the caller.
                text.clear();
                return false;
            }
            for (std::int32_t j = 0; j < count; ++j) {
                rails_append_point(text, xbe, points + kRailPointSize * static_cast<std::uint32_t>(j));
            }
        }
        text += ")\n  (zones";
        const std::uint32_t zones = xbe_read_u32(xbe, kCameraRailZones + 4 * m);
        for (int k = 0; k < kRailZoneCount; ++k) {
            const std::uint32_t at = zones + kRailZoneSize * static_cast<std::uint32_t>(k);
            // A rail without zones still gets five (0 0) pairs, which keeps the form of every rail
            // the same.
            const std::int32_t first = zones != 0 ? xbe_read_i32(xbe, at) : 0;
            const std::int32_t end = zones != 0 ? xbe_read_i32(xbe, at + 4) : 0;
            text += " (" + std::to_string(first) + " " + std::to_string(end) + ")";
        }
        text += "))";
    }
    return true;
}

bool write_camera_rails(TablesContext& context)
{
    std::string text;
    std::string error;
    if (!camera_rails_text(context.xbe, text, error)) {
        SDL_Log("scenes: %s", error.c_str());
        return false;
    }
    return write_sexp_table(context, "camera_rails", "camera_rails, camera_rail_zone_ranges",
                            kCameraRailTable, kCameraRails, text);
}

} // namespace extract
