/*
 * Decodes motion curves from the executable into text. A curve is split over two runs, header and
 * key times in one, float values in the other, and the reader holds a position in each.
 * write_curve moves both past what it read, which is how write_curve_set gets three curves in a
 * row.
 */
#include "extract/scenes/xbe_curve_reader.h"

#include <cstdio>

#include "extract/motion/motion_curve_text.h"
#include "extract/tables/float_format.h"

namespace extract {

std::string write_curve(XbeCurveReader& reader, float scale)
{
    if (reader.key_address == 0) {
        return "(none)";
    }
    const std::uint16_t header = xbe_read_u16(reader.xbe, reader.key_address);
    const std::uint32_t kind = header & kMotionCurveKindMask;
    const std::uint32_t n = header & kMotionCurveCountMask;
    const std::uint32_t count = motion_curve_value_count(kind, n);
    char head[32];
    std::snprintf(head, sizeof head, "(curve 0x%x (times", kind);
    std::string text = head;
    reader.key_address += 2;
    // Without a kind or a count there are no times, and the key run moves by the 2-byte header
    // alone. A nonzero kind with n = 3 moves it by 2 + 6 = 8 bytes.
    if (kind != 0 && n != 0) {
        for (std::uint32_t j = 0; j < n; ++j) {
            text += ' ';
            text += std::to_string(xbe_read_u16(reader.xbe, reader.key_address + 2 * j));
        }
        reader.key_address += 2 * n;
    }
    text += ") (values";
    for (std::uint32_t j = 0; j < count; ++j) {
        float v = xbe_read_f32(reader.xbe, reader.value_address + 4 * j) * scale;
        if (v == 0.0f) {
            v = 0.0f; // no negative zero from a sign-flipping scale
        }
        text += ' ';
        text += format_float_shortest(v);
    }
    reader.value_address += 4 * count;
    text += "))";
    return text;
}

std::string write_curve_set(XbeCurveReader& reader, const std::string& name, float scale_x, float scale_y,
                            float scale_z)
{
    std::string text = "\n    (" + name;
    // With a key address of 0 the reader stays put, so all three curves come out as (none).
    for (const float scale : {scale_x, scale_y, scale_z}) {
        text += "\n      ";
        text += write_curve(reader, scale);
    }
    text += ")";
    return text;
}

} // namespace extract
