#pragma once

#include <cstdint>
#include <string>

#include "setup/xbe_image.h"

namespace extract {

// The small key and value forms of table rows. The texts are put in unchanged: a caller
// that wants a quoted string passes one already quoted.
std::string concat_name_number(const std::string& name, std::int64_t number);
std::string concat_strings(const std::string& name, const std::string& value);
std::string concat_name_number_label(const std::string& name, std::int64_t number, const std::string& label);

// "(curve base at_mid at_max mid negative)".
std::string format_curve(const std::string& base, const std::string& at_mid, const std::string& at_max,
                         std::int64_t mid, std::int64_t negative);

// A tune curve record at the address: three values (floats, 32-bit or 16-bit integers),
// then mid and negative as signed bytes. Each field is read on its own, so a record that
// runs out of its section reads 0 there.
std::string xbe_curve_f32(const XbeImage& xbe, std::uint32_t address);
std::string xbe_curve_i32(const XbeImage& xbe, std::uint32_t address);
std::string xbe_curve_i16(const XbeImage& xbe, std::uint32_t address);

// "(" name, then the count values of the array at the address, ")"; "(" name ")" for a
// count of 0 or less.
std::string write_xbe_list_u8(const std::string& name, const XbeImage& xbe, std::uint32_t address,
                              std::int32_t count);
std::string write_xbe_list_i8(const std::string& name, const XbeImage& xbe, std::uint32_t address,
                              std::int32_t count);
std::string write_xbe_list_i16(const std::string& name, const XbeImage& xbe, std::uint32_t address,
                               std::int32_t count);
std::string write_xbe_list_i32(const std::string& name, const XbeImage& xbe, std::uint32_t address,
                               std::int32_t count);
std::string write_xbe_list_float(const std::string& name, const XbeImage& xbe, std::uint32_t address,
                                 std::int32_t count);

} // namespace extract
