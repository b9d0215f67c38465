#include "make_test_disc/disc_placements.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// A whole number field of a part table's record: its key in the extracted row, where it sits
// in the record, how wide it is and whether it is signed.
struct PlacedField {
    const char* key;
    std::uint32_t offset;
    int width;
    bool is_signed;
};

// A part table the maker fills, the rows picked from it (first, one inside, last) and the
// fields read back.
struct PlacedTable {
    const char* file;
    const char* row_head;
    std::uint32_t address;
    std::uint32_t row_size;
    std::vector<std::uint32_t> rows;
    std::vector<PlacedField> fields;
};

const std::vector<PlacedTable>& placed_tables()
{
    static const std::vector<PlacedTable> tables = {
        {"tables/options.sexp",
         "option",
         0x1C1F90,
         44,
         {0, 53, 106},
         {{"style", 4, 4, true},
          {"durability", 8, 4, true},
          {"sockets", 16, 4, true},
          {"laser_reduction", 32, 1, false},
          {"camo_frames", 34, 2, true},
          {"camo_recharge", 36, 2, true},
          {"price", 40, 4, true}}},
        {"tables/colors.sexp",
         "color",
         0x1C31F8,
         12,
         {0, 28, 56},
         {{"selector", 4, 4, true}, {"price", 8, 4, true}}},
        {"tables/stickers.sexp",
         "sticker",
         0x1C34A8,
         12,
         {0, 100, 205},
         {{"selector", 4, 4, true}, {"price", 8, 4, true}}},
    };
    return tables;
}

// The little-endian number of width bytes at address; false when no section holds them.
bool placed_read(const TestXbe& xbe, std::uint32_t address, int width, std::uint32_t& value)
{
    for (const TestXbeSection& section : xbe.sections()) {
        if (address < section.virtual_address ||
            address - section.virtual_address + std::uint32_t(width) > section.virtual_size)
            continue;
        const std::uint32_t at = address - section.virtual_address;
        value = 0;
        for (int i = width - 1; i >= 0; --i) {
            const std::uint32_t k = at + std::uint32_t(i);
            value = (value << 8) | (k < section.bytes.size() ? section.bytes[k] : 0u);
        }
        return true;
    }
    return false;
}

std::int64_t placed_number(std::uint32_t raw, int width, bool is_signed)
{
    if (!is_signed)
        return raw;
    const int bits = 8 * width;
    const std::uint32_t sign = 1u << (bits - 1);
    const std::int64_t full = std::int64_t{1} << bits;
    return (raw & sign) != 0 ? std::int64_t(raw) - full : std::int64_t(raw);
}

} // namespace

std::string test_disc_placements_text(const TestXbe& xbe)
{
    std::string text = ";; values make_test_disc placed in default.xbe, and the extracted row and key that "
                       "hold each\n";
    for (const PlacedTable& table : placed_tables()) {
        for (const std::uint32_t row : table.rows) {
            for (const PlacedField& field : table.fields) {
                const std::uint32_t address = table.address + row * table.row_size + field.offset;
                std::uint32_t raw = 0;
                if (!placed_read(xbe, address, field.width, raw))
                    continue;
                char line[256];
                std::snprintf(line, sizeof line,
                              "(placed (address 0x%x) (file \"%s\") (row %s %u) (key %s) (value %lld))\n",
                              address, table.file, table.row_head, row, field.key,
                              static_cast<long long>(placed_number(raw, field.width, field.is_signed)));
                text += line;
            }
        }
    }
    return text;
}
