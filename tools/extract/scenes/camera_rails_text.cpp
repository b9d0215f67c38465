#include "extract/scenes/camera_rails_text.h"

#include "extract/tables/float_format.h"
#include "extract/tables/sexp_table.h"

namespace extract {

namespace {

constexpr int kRailZoneCount = 5;
constexpr std::uint32_t kRailPointSize = 12;
constexpr std::uint32_t kRailZoneSize = 8;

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

std::string camera_rails_text(const XbeImage& xbe)
{
    std::string text = ";; (rails MODE (points (x y z) ...) (zones (first end) x5)), port frame";
    for (std::int32_t mode = 0; mode < kCameraRails; ++mode) {
        const auto m = static_cast<std::uint32_t>(mode);
        const std::uint32_t points = xbe_read_u32(xbe, kCameraRailTable + 8 * m);
        const std::int32_t count = xbe_read_i32(xbe, kCameraRailTable + 4 + 8 * m);
        text += "\n(rails " + std::to_string(mode) + "\n  (points";
        if (points != 0 && count > 0) {
            // The count is taken as stored: the release check pins the executable it comes from.
            for (std::int32_t j = 0; j < count; ++j) {
                rails_append_point(text, xbe, points + kRailPointSize * static_cast<std::uint32_t>(j));
            }
        }
        text += ")\n  (zones";
        const std::uint32_t zones = xbe_read_u32(xbe, kCameraRailZones + 4 * m);
        for (int k = 0; k < kRailZoneCount; ++k) {
            const std::uint32_t at = zones + kRailZoneSize * static_cast<std::uint32_t>(k);
            const std::int32_t first = zones != 0 ? xbe_read_i32(xbe, at) : 0;
            const std::int32_t end = zones != 0 ? xbe_read_i32(xbe, at + 4) : 0;
            text += " (" + std::to_string(first) + " " + std::to_string(end) + ")";
        }
        text += "))";
    }
    return text;
}

bool write_camera_rails(TablesContext& context)
{
    return write_sexp_table(context, "camera_rails", "camera_rails, camera_rail_zone_ranges",
                            kCameraRailTable, kCameraRails, camera_rails_text(context.xbe));
}

} // namespace extract
