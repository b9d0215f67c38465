/*
 * Joins the catalogue and the named addresses into one sorted name list, and builds the type map
 * and the table ranges that pointer naming searches. The name list goes into make_layout_labels
 * with the parsed types, and layout_name_at then bisects the result.
 */
#include "extract/ui/layout_catalogue.h"

#include <algorithm>

namespace extract {

namespace {

constexpr LayoutCatalogueRow kLayoutCatalogueRows[] = {
#include "extract/ui/layout_catalogue.inc"
};

struct LayoutNamedAddress {
    std::uint32_t address;
    const char* name;
};

constexpr LayoutNamedAddress kLayoutNamedAddresses[] = {
#include "extract/ui/layout_address_names.inc"
};

std::vector<LayoutAddressName> layout_collect_names()
{
    std::vector<LayoutAddressName> names;
    for (const LayoutCatalogueRow& row : kLayoutCatalogueRows)
        if (row.address != 0)
            names.push_back({row.address, row.name});
    for (const LayoutNamedAddress& named : kLayoutNamedAddresses)
        names.push_back({named.address, named.name});
    // The sort must be stable: at a shared address the catalogue row, pushed first, stays in
    // front, and the unique pass below keeps that one.
    std::stable_sort(names.begin(), names.end(), [](const LayoutAddressName& a, const LayoutAddressName& b) {
        return a.address < b.address;
    });
    names.erase(std::unique(names.begin(), names.end(),
                            [](const LayoutAddressName& a, const LayoutAddressName& b) {
                                return a.address == b.address;
                            }),
                names.end());
    return names;
}

} // namespace

std::span<const LayoutCatalogueRow> layout_catalogue()
{
    return kLayoutCatalogueRows;
}

bool layout_row_placed(const LayoutCatalogueRow& row)
{
    return row.address != 0 && row.type[0] != '\0' && row.count > 0;
}

const std::vector<LayoutAddressName>& layout_address_names()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<LayoutAddressName> names = layout_collect_names();
    return names;
}

std::map<std::string, LayoutType> layout_types_by_name()
{
    std::map<std::string, LayoutType> types;
    // If two rows share a type name, emplace keeps the first.
    for (const LayoutTypeRow& row : layout_type_table())
        types.emplace(row.name, parse_layout_descriptor(row));
    return types;
}

LayoutLabels make_layout_labels(std::span<const LayoutCatalogueRow> catalogue,
                                std::vector<LayoutAddressName> names,
                                const std::map<std::string, LayoutType>& types)
{
    LayoutLabels labels;
    // Taken as given: the names must already be sorted by address, or the bisection in
    // layout_name_at misses entries.
    labels.names = std::move(names);
    for (const LayoutCatalogueRow& row : catalogue) {
        const auto type = types.find(row.type);
        if (!layout_row_placed(row) || type == types.end())
            continue;
        // A 12-byte type with 10 rows at 0x1000 gives the range 0x1000 to 0x1078, end excluded.
        const std::uint32_t bytes =
            static_cast<std::uint32_t>(type->second.size) * static_cast<std::uint32_t>(row.count);
        labels.ranges.push_back({row.address, row.address + bytes, row.name});
    }
    return labels;
}

const std::string* layout_name_at(const LayoutLabels& labels, std::uint32_t address)
{
    const auto it =
        std::lower_bound(labels.names.begin(), labels.names.end(), address,
                         [](const LayoutAddressName& a, std::uint32_t value) { return a.address < value; });
    // lower_bound stops at the first address not below the value, which may be a later one, so
    // equality is checked too.
    if (it == labels.names.end() || it->address != address)
        return nullptr;
    return &it->name;
}

} // namespace extract
