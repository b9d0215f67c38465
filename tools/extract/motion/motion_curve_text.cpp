/*
 * Turns key-framed curves into text, reading the header and times at one cursor and the float
 * values at another. Both cursors move on by the curve's nominal size, which lets a caller read
 * neighbouring curves one after another with the same reader. Reads past the end give zeros and
 * clear the reader's ok flag, and the text still comes out complete.
 */
#include "extract/motion/motion_curve_text.h"

#include <charconv>
#include <cstring>

#include "extract/tables/float_format.h"

namespace extract {

namespace {

bool curve_read_u16(const std::vector<std::uint8_t>& data, std::uint64_t at, std::uint16_t& out)
{
    if (at + 2 > data.size()) {
        out = 0;
        return false;
    }
    std::memcpy(&out, data.data() + at, 2);
    return true;
}

bool curve_read_f32(const std::vector<std::uint8_t>& data, std::uint64_t at, float& out)
{
    if (at + 4 > data.size()) {
        out = 0.0f;
        return false;
    }
    std::memcpy(&out, data.data() + at, 4);
    return true;
}

void curve_append_uint(std::string& out, std::uint32_t value)
{
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

// "%.9g" of the value widened to double, except that both zeros are "0".
void curve_append_value(std::string& out, float value)
{
    // Minus zero compares equal to zero, so a zero value negated by a scale of -1 is also written
    // as "0".
    if (value == 0.0f) {
        out += '0';
        return;
    }
    out += format_float_g9(value);
}

} // namespace

std::uint32_t motion_curve_value_count(std::uint32_t kind, std::uint32_t n)
{
    // n is at most 0x1FFF, so the largest count, 3 * 8191 + 1 = 24574, is far from overflowing.
    switch (kind) {
    case 0x0000:
        return n != 0 ? 1 : 0;
    case 0x2000:
    case 0x4000:
    case 0x6000:
        return n + 1;
    case 0x8000:
    case 0xA000:
        return 2 * n + 1;
    case 0xC000:
        return 3 * n + 1;
    default: // 0xE000
        return 2 * n + 2;
    }
}

void append_motion_curve(MotionCurveReader& reader, float scale, std::string& out)
{
    // The cursors and ok stay as they are, so each later curve of the same track is "(none)" too.
    if (reader.key == 0) {
        out += "(none)";
        return;
    }
    static const std::vector<std::uint8_t> kNoData;
    const std::vector<std::uint8_t>& data = reader.data != nullptr ? *reader.data : kNoData;
    std::uint16_t header = 0;
    // A header past the end reads as 0, which is kind 0 with no keys, and gives empty times and
    // values.
    if (!curve_read_u16(data, reader.key, header)) {
        reader.ok = false;
    }
    const std::uint32_t kind = header & kMotionCurveKindMask;
    const std::uint32_t n = header & kMotionCurveCountMask;
    const std::uint32_t count = motion_curve_value_count(kind, n);
    out += "(curve 0x";
    char hex[16];
    const auto hex_end = std::to_chars(hex, hex + sizeof hex, kind, 16);
    out.append(hex, hex_end.ptr);
    out += " (times";
    reader.key += 2;
    // Kind 0 stores no times even when its key count isn't zero; it then has a single value.
    if (kind != 0 && n != 0) {
        for (std::uint32_t j = 0; j < n; ++j) {
            std::uint16_t time = 0;
            if (!curve_read_u16(data, std::uint64_t{reader.key} + 2 * std::uint64_t{j}, time)) {
                reader.ok = false;
            }
            out += ' ';
            curve_append_uint(out, time);
        }
        reader.key += 2 * n;
    }
    out += ") (values";
    for (std::uint32_t j = 0; j < count; ++j) {
        float value = 0.0f;
        if (!curve_read_f32(data, std::uint64_t{reader.value} + 4 * std::uint64_t{j}, value)) {
            reader.ok = false;
        }
        out += ' ';
        curve_append_value(out, value * scale);
    }
    // Header 0xC002 has 2 keys and 3 * 2 + 1 = 7 values: the key cursor moves 2 + 4 = 6 bytes and
    // the value cursor 28.
    reader.value += 4 * count;
    out += "))";
}

std::string write_motion_curve(MotionCurveReader& reader, float scale)
{
    std::string out;
    append_motion_curve(reader, scale, out);
    return out;
}

std::string write_motion_curve_at(const std::vector<std::uint8_t>& data, std::uint32_t& key,
                                  std::uint32_t& value, bool& ok, float scale)
{
    MotionCurveReader reader{&data, key, value, true};
    std::string text = write_motion_curve(reader, scale);
    key = reader.key;
    value = reader.value;
    // The reader starts out with ok true, so an earlier failure held by the caller has to be
    // merged in here.
    ok = ok && reader.ok;
    return text;
}

} // namespace extract
