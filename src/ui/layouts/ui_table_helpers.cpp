/*
 * Reads single values out of named layout tables for callers that want a default rather than an
 * error. The text, number and sprite readers look the table up afresh on each call, check the row,
 * and give an empty string, the caller's fallback or a blank sprite when nothing fits. The run
 * reader instead walks the file's tables in order and joins the sprite rows of neighbours.
 */
#include "ui/layouts/ui_table_helpers.h"

#include <cmath>
#include <limits>

#include "ui/layouts/ui_layout.h"

namespace {

constexpr std::uint32_t kSpriteRowBytes = 28;

// Row n of a table, bound by its count and by what was read: a file's count is not
// checked against its values.
bool holds(std::int32_t n, std::int32_t count, std::size_t held)
{
    return n >= 0 && n < count && std::size_t(n) < held;
}

} // namespace

void ui_table_text(std::string& out, Ui& ui, std::string_view file, std::string_view table, std::int32_t n)
{
    out.clear();
    const LayoutTable* found = ui_find_table(ui, file, table);
    if (found != nullptr && holds(n, found->count, found->strings.size()))
        out = found->strings[std::size_t(n)];
}

std::int32_t ui_table_number(Ui& ui, std::string_view file, std::string_view table, std::int32_t n,
                             std::int32_t fallback)
{
    const LayoutTable* found = ui_find_table(ui, file, table);
    if (found == nullptr || !holds(n, found->count, found->values.size()))
        return fallback;
    // Truncating before the range test lets a value just past the limit through: 2147483647.5
    // becomes 2147483647 and passes.
    const double value = std::trunc(found->values[std::size_t(n)]);
    // Outside int32 (or not a number) the conversion would be undefined.
    if (!(value >= double(std::numeric_limits<std::int32_t>::min()) &&
          value <= double(std::numeric_limits<std::int32_t>::max())))
        return fallback;
    return std::int32_t(value);
}

void ui_table_sprite(LayoutSprite& out, Ui& ui, std::string_view file, std::string_view table, std::int32_t n)
{
    const LayoutSprite* row = ui_table_row(ui, file, table, n);
    if (row != nullptr) {
        out = *row;
        return;
    }
    out = LayoutSprite{};
    out.sprite = -1;
}

void ui_layout_sprite_rows(std::vector<LayoutSprite>& out, Ui& ui, std::string_view file,
                           std::string_view table)
{
    out.clear();
    const LayoutFile& tables = ui_layout(ui, file);
    std::size_t at = 0;
    while (at < tables.size() && tables[at].name != table)
        ++at;
    std::uint32_t next_va = 0;
    for (std::size_t i = at; i < tables.size(); ++i) {
        const LayoutTable& t = tables[i];
        // The named table is taken whatever its address, but each later one must start where the
        // previous one's rows end: after a 3-row table at 0x1000 only one at 0x1054 continues the
        // run.
        if (t.layout != "SpriteSlot" || (i != at && t.va != next_va))
            break;
        out.insert(out.end(), t.sprites.begin(), t.sprites.end());
        next_va = t.va + kSpriteRowBytes * std::uint32_t(t.count);
    }
}
