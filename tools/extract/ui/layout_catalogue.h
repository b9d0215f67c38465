#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "extract/ui/layout_types.h"

namespace extract {

// One menu layout table of the executable. A row not yet placed has address 0, an empty
// type or count 0, and is not extracted.
struct LayoutCatalogueRow {
    const char* screens; // the first names the screen file, the rest also read the table
    const char* name;
    std::uint32_t address;
    const char* type;
    std::int32_t count;
    const char* dims; // "" or "ROWS COLUMNS"
    const char* source_module;
    const char* how_found;
    const char* readers;
    const char* symbol;
};

struct LayoutAddressName {
    std::uint32_t address = 0;
    std::string name;
};

// A named address range of one placed table: [start, end).
struct LayoutRange {
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    std::string name;
};

// What pointer naming looks up: names sorted by address, ranges in catalogue order.
struct LayoutLabels {
    std::vector<LayoutAddressName> names;
    std::vector<LayoutRange> ranges;
};

// The 586 tables, sorted by first screen; within a screen in the screen file's order.
std::span<const LayoutCatalogueRow> layout_catalogue();

// Whether the row has what extraction needs: an address, a type and a count.
bool layout_row_placed(const LayoutCatalogueRow& row);

// Every placed table under its name and the named game functions and data, sorted by
// address, no address twice.
const std::vector<LayoutAddressName>& layout_address_names();

// The type table parsed once, by type name.
std::map<std::string, LayoutType> layout_types_by_name();

// Names and ranges for a catalogue; rows not placed or of an unknown type give no range.
LayoutLabels make_layout_labels(std::span<const LayoutCatalogueRow> catalogue,
                                std::vector<LayoutAddressName> names,
                                const std::map<std::string, LayoutType>& types);

// The name whose address is exactly the value (bisection), or null.
const std::string* layout_name_at(const LayoutLabels& labels, std::uint32_t address);

} // namespace extract
