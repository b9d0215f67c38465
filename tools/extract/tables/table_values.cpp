#include "extract/tables/table_values.h"

#include "extract/tables/float_format.h"

namespace extract {

namespace {

std::int64_t table_value_i8(const XbeImage& xbe, std::uint32_t address)
{
    return static_cast<std::int8_t>(xbe_read_u8(xbe, address));
}

std::int64_t table_value_i16(const XbeImage& xbe, std::uint32_t address)
{
    return static_cast<std::int16_t>(xbe_read_u16(xbe, address));
}

// The list writers' one loop: element k at address + k * step, as its text.
template <typename ElementText>
std::string table_value_list(const std::string& name, std::uint32_t address, std::int32_t count,
                             std::uint32_t step, ElementText element_text)
{
    std::string text = "(" + name;
    for (std::int32_t k = 0; k < count; ++k) {
        text += ' ';
        text += element_text(address + static_cast<std::uint32_t>(k) * step);
    }
    text += ')';
    return text;
}

} // namespace

std::string concat_name_number(const std::string& name, std::int64_t number)
{
    return "(" + name + " " + std::to_string(number) + ")";
}

std::string concat_strings(const std::string& name, const std::string& value)
{
    return "(" + name + " " + value + ")";
}

std::string concat_name_number_label(const std::string& name, std::int64_t number, const std::string& label)
{
    return "(" + name + " " + std::to_string(number) + " " + label + ")";
}

std::string format_curve(const std::string& base, const std::string& at_mid, const std::string& at_max,
                         std::int64_t mid, std::int64_t negative)
{
    return "(curve " + base + " " + at_mid + " " + at_max + " " + std::to_string(mid) + " " +
           std::to_string(negative) + ")";
}

std::string xbe_curve_f32(const XbeImage& xbe, std::uint32_t address)
{
    return format_curve(format_float_shortest(xbe_read_f32(xbe, address)),
                        format_float_shortest(xbe_read_f32(xbe, address + 4)),
                        format_float_shortest(xbe_read_f32(xbe, address + 8)),
                        table_value_i8(xbe, address + 12), table_value_i8(xbe, address + 13));
}

std::string xbe_curve_i32(const XbeImage& xbe, std::uint32_t address)
{
    return format_curve(std::to_string(xbe_read_i32(xbe, address)),
                        std::to_string(xbe_read_i32(xbe, address + 4)),
                        std::to_string(xbe_read_i32(xbe, address + 8)), table_value_i8(xbe, address + 12),
                        table_value_i8(xbe, address + 13));
}

std::string xbe_curve_i16(const XbeImage& xbe, std::uint32_t address)
{
    return format_curve(std::to_string(table_value_i16(xbe, address)),
                        std::to_string(table_value_i16(xbe, address + 2)),
                        std::to_string(table_value_i16(xbe, address + 4)), table_value_i8(xbe, address + 6),
                        table_value_i8(xbe, address + 7));
}

std::string write_xbe_list_u8(const std::string& name, const XbeImage& xbe, std::uint32_t address,
                              std::int32_t count)
{
    return table_value_list(name, address, count, 1,
                            [&](std::uint32_t at) { return std::to_string(xbe_read_u8(xbe, at)); });
}

std::string write_xbe_list_i8(const std::string& name, const XbeImage& xbe, std::uint32_t address,
                              std::int32_t count)
{
    return table_value_list(name, address, count, 1,
                            [&](std::uint32_t at) { return std::to_string(table_value_i8(xbe, at)); });
}

std::string write_xbe_list_i16(const std::string& name, const XbeImage& xbe, std::uint32_t address,
                               std::int32_t count)
{
    return table_value_list(name, address, count, 2,
                            [&](std::uint32_t at) { return std::to_string(table_value_i16(xbe, at)); });
}

std::string write_xbe_list_i32(const std::string& name, const XbeImage& xbe, std::uint32_t address,
                               std::int32_t count)
{
    return table_value_list(name, address, count, 4,
                            [&](std::uint32_t at) { return std::to_string(xbe_read_i32(xbe, at)); });
}

std::string write_xbe_list_float(const std::string& name, const XbeImage& xbe, std::uint32_t address,
                                 std::int32_t count)
{
    return table_value_list(name, address, count, 4,
                            [&](std::uint32_t at) { return format_float_shortest(xbe_read_f32(xbe, at)); });
}

} // namespace extract
