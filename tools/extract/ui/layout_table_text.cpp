/*
 * Prints catalogue tables as s-expression text by reading their elements straight from the
 * executable image. write_layout_table emits a header and then one of three bodies: a single text,
 * a flat value list, or one form per row with named fields. Numbers and pointers go through
 * print_layout_value, which picks the read width and sign by the type letter and resolves pointers
 * against the labels. In the row form, sprite elements are also added to the shared use record as
 * they are printed.
 */
#include "extract/ui/layout_table_text.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "sexp/sexp_quote.h"

namespace extract {

namespace {

// Bounds the scan for a terminating zero; a longer string is cut at this many bytes.
constexpr std::size_t kLayoutStringLimit = 4096;

std::string layout_hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

std::string layout_float(float value)
{
    // Nine significant digits are enough to read the same 32-bit float back.
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string layout_pointer(const XbeImage& xbe, const LayoutLabels& labels, UiSjisMap& map, bool string,
                           std::uint32_t value)
{
    // Values below the image base can't be addresses into it, so they print as plain signed
    // numbers; a null pointer gives 0.
    if (value < xbe.base_address)
        return std::to_string(static_cast<std::int32_t>(value));
    std::uint8_t probe = 0;
    const bool mapped = xbe_read_at(xbe, value, &probe, 1);
    // Only the s letter follows the pointer to its text. An s value that isn't mapped falls
    // through and is treated like p.
    if (string && mapped) {
        std::string bytes;
        for (std::size_t k = 0; k < kLayoutStringLimit; ++k) {
            const std::uint8_t byte = xbe_read_u8(xbe, value + static_cast<std::uint32_t>(k));
            if (byte == 0)
                break;
            bytes += static_cast<char>(byte);
        }
        return bsexp::sexp_quote_string(sjis_to_unicode_cp932(xbe, map, bytes));
    }
    // An exact name wins over a range, so a pointer to a table's first byte prints the bare table
    // name. Inside a range starting at 0x1000, the value 0x1010 prints as the name followed by
    // +0x10; the start itself is left out of the test. Ranges are tried in catalogue order and the
    // first hit is used.
    if (const std::string* name = layout_name_at(labels, value))
        return *name;
    for (const LayoutRange& range : labels.ranges)
        if (range.start < value && value < range.end)
            return range.name + "+" + layout_hex(value - range.start);
    if (mapped)
        return layout_hex(value);
    // Neither named nor mapped: printed signed, so an unmapped 0xFFFFFFFF comes out as -1.
    return std::to_string(static_cast<std::int32_t>(value));
}

std::vector<std::string> layout_words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

void layout_record_sprite(UiAssetUses& uses, const std::vector<std::string>& screens,
                          const std::string& table, std::int32_t sprite)
{
    // Leaves before the map is indexed, since operator[] would create an empty entry for a
    // negative id.
    if (sprite < 0)
        return;
    std::vector<AssetUse>& list = uses.sprite_uses[sprite];
    for (const std::string& screen : screens)
        list.push_back({screen, table});
}

} // namespace

std::string print_layout_value(const XbeImage& xbe, const LayoutLabels& labels, UiSjisMap& map, char letter,
                               std::uint32_t address)
{
    // The read width in each case has to agree with layout_letter_width, which sets the step
    // between elements. Letters without a case, r and i among them, read as signed 32-bit.
    switch (letter) {
    case 'R':
    case 'h':
        return std::to_string(static_cast<std::int16_t>(xbe_read_u16(xbe, address)));
    case 'H':
        return std::to_string(xbe_read_u16(xbe, address));
    case 'b':
        return std::to_string(static_cast<std::int8_t>(xbe_read_u8(xbe, address)));
    case 'B':
        return std::to_string(xbe_read_u8(xbe, address));
    case 'u':
        return std::to_string(xbe_read_u32(xbe, address));
    case 'x':
        return layout_hex(xbe_read_u32(xbe, address));
    case 'f':
        return layout_float(xbe_read_f32(xbe, address));
    case 'p':
    case 's':
        return layout_pointer(xbe, labels, map, letter == 's', xbe_read_u32(xbe, address));
    default:
        return std::to_string(xbe_read_i32(xbe, address));
    }
}

std::string write_layout_table(const XbeImage& xbe, const LayoutLabels& labels, UiSjisMap& map,
                               const LayoutCatalogueRow& row, const LayoutType& type, UiAssetUses& uses)
{
    const std::string screens = row.screens;
    const std::string dims = row.dims;
    std::string out = std::string("(table ") + row.name;
    if (row.symbol[0] != '\0')
        out += std::string(" (decomp ") + row.symbol + ")";
    out += " (va " + layout_hex(row.address) + ") (layout " + type.name + ") (count " +
           std::to_string(row.count) + ")";
    out += std::string(" (decomp-file ") + row.source_module + ") (screen-by " + row.how_found + ")";
    if (!dims.empty())
        out += " (dims " + dims + ")";
    // For screens "a b c" the table belongs to a's file and this prints "b c".
    const std::size_t blank = screens.find(' ');
    if (blank != std::string::npos)
        out += " (also-screens " + screens.substr(blank + 1) + ")";
    if (row.readers[0] != '\0')
        out += std::string("\n  (readers ") + row.readers + ")";

    const std::uint32_t size = static_cast<std::uint32_t>(type.size);
    // A type that is one text field is printed as a single text whose length comes from the
    // field's count; the row count shows only in the header.
    if (type.fields.size() == 1 && type.fields[0].letter == 'c') {
        out += "\n  (text " + xbe_read_text(xbe, map, row.address, type.fields[0].count) + "))\n";
        return out;
    }
    // A lone field named "value" prints as a flat list, stepping by the type's size. Lists over 16
    // long break before every 16th value: 20 values break before 0 and 16, while 16 values stay on
    // one line.
    if (type.fields.size() == 1 && type.fields[0].name == "value") {
        out += "\n  (values";
        for (std::int32_t i = 0; i < row.count; ++i) {
            out += i % 16 == 0 && row.count > 16 ? "\n   " : " ";
            out += print_layout_value(xbe, labels, map, type.fields[0].letter,
                                      row.address + static_cast<std::uint32_t>(i) * size);
        }
        out += "))\n";
        return out;
    }

    std::int32_t columns = 0;
    if (!dims.empty()) {
        const std::size_t dims_blank = dims.find(' ');
        // The second number of dims is the column count, so "4 6" gives 6 and row 8 is labelled "1
        // 2". A single number is itself taken as the columns. Without a positive count the rows
        // keep their plain index.
        columns = static_cast<std::int32_t>(
            std::strtol(dims.c_str() + (dims_blank == std::string::npos ? 0 : dims_blank + 1), nullptr, 10));
    }
    const std::vector<std::string> screen_words = layout_words(screens);
    for (std::int32_t i = 0; i < row.count; ++i) {
        const std::uint32_t row_address = row.address + static_cast<std::uint32_t>(i) * size;
        out += "\n  (row ";
        out +=
            columns > 0 ? std::to_string(i / columns) + " " + std::to_string(i % columns) : std::to_string(i);
        for (const LayoutField& field : type.fields) {
            out += " (" + field.name;
            const std::uint32_t field_address = row_address + static_cast<std::uint32_t>(field.offset);
            if (field.letter == 'c') {
                out += " " + xbe_read_text(xbe, map, field_address, field.count);
            } else {
                const auto width = static_cast<std::uint32_t>(layout_letter_width(field.letter));
                for (std::int32_t k = 0; k < field.count; ++k) {
                    const std::uint32_t at = field_address + static_cast<std::uint32_t>(k) * width;
                    // Both sprite letters are recorded as well as printed. R is sign-extended from
                    // 16 bits, so a stored 0xFFFF becomes -1 and isn't recorded.
                    if (field.letter == 'r')
                        layout_record_sprite(uses, screen_words, row.name, xbe_read_i32(xbe, at));
                    else if (field.letter == 'R')
                        layout_record_sprite(uses, screen_words, row.name,
                                             static_cast<std::int16_t>(xbe_read_u16(xbe, at)));
                    out += " " + print_layout_value(xbe, labels, map, field.letter, at);
                }
            }
            out += ")";
        }
        out += ")";
    }
    out += ")\n";
    return out;
}

} // namespace extract
