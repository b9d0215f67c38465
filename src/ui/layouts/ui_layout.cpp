/*
 * Serves rows, strings and numbers from layout files that are parsed once and kept in ui.layouts.
 * The accessors go through ui_find_table, which loads the file if needed and picks a table by name
 * or address label. The string and number collectors then run on into the tables stored after it
 * while their addresses join up. Returned pointers and spans point into the cached file, while the
 * collected vectors are copies.
 */
#include "ui/layouts/ui_layout.h"

#include <cstdio>

#include <SDL3/SDL_log.h>

#include "base/digit_value.h"
#include "ui/layouts/ui_layout_reader.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/ui.h"

namespace {

constexpr std::size_t kAddressNameLength = 10; // "D_" and eight hexadecimal digits

// Stops at the first character that is not a hexadecimal digit and gives 0 when there is none:
// "1F" reads as 1 * 16 + 15 = 31. The caller passes eight characters, so the value fits 32 bits.
std::uint32_t leading_hex(std::string_view text)
{
    std::uint32_t value = 0;
    for (const char c : text) {
        const int digit = hex_digit(c);
        if (digit < 0) {
            break;
        }
        value = value * 16 + std::uint32_t(digit);
    }
    return value;
}

// Bytes one row of a table took in the executable, so the address where a table that
// continues it begins.
std::int64_t bytes_per_row(const LayoutTable& table)
{
    const std::string& layout = table.layout;
    if (layout == "short" || layout == "unsigned short") {
        return 2;
    }
    if (layout == "float" || layout == "int" || layout == "pointer" || layout == "string") {
        return 4;
    }
    // A Words_ row has no fixed size, so it is worked out from the data at four bytes a value: 12
    // values in 3 rows give 48 / 3 = 16 bytes. A count of 0 is caught before the division.
    if (layout.rfind("Words_", 0) == 0) {
        return table.count == 0 ? 0 : std::int64_t(table.values.size()) * 4 / table.count;
    }
    // With 0 bytes a row, a table of another layout ends where it starts, so the next one joins it
    // just when both have the same address.
    return 0;
}

// The sum is done in 64 bits and then cut to 32: three rows of 4 bytes at 0x1000 end at 0x100C.
std::uint32_t end_address(const LayoutTable& table, std::int64_t row_bytes)
{
    return std::uint32_t(std::uint64_t(std::int64_t(table.va) + std::int64_t(table.count) * row_bytes));
}

} // namespace

const LayoutFile& ui_layout(Ui& ui, std::string_view name)
{
    if (const auto found = ui.layouts.find(name); found != ui.layouts.end()) {
        return found->second;
    }
    // The entry exists before the read, so a file that fails to load stays cached as an empty one
    // and later calls do not try it again.
    LayoutFile& file = ui.layouts[std::string(name)];
    ui_read_layout(ui, name, file);
    return file;
}

const LayoutTable* ui_find_table(Ui& ui, std::string_view file, std::string_view table)
{
    const LayoutFile& tables = ui_layout(ui, file);
    for (const LayoutTable& candidate : tables) {
        if (candidate.name == table) {
            return &candidate;
        }
    }
    if (table.size() == kAddressNameLength && table.substr(0, 2) == "D_") {
        const std::uint32_t va = leading_hex(table.substr(2));
        for (const LayoutTable& candidate : tables) {
            if (candidate.va == va) {
                return &candidate;
            }
        }
    }
    SDL_Log("ui: no table %.*s in layouts/%.*s.sexp", int(table.size()), table.data(), int(file.size()),
            file.data());
    return nullptr;
}

const LayoutSprite* ui_table_row(Ui& ui, std::string_view file, std::string_view table, std::int32_t n)
{
    const LayoutTable* found = ui_find_table(ui, file, table);
    if (found == nullptr || n < 0 || std::size_t(n) >= found->sprites.size()) {
        return nullptr;
    }
    return &found->sprites[std::size_t(n)];
}

std::span<const LayoutSprite> ui_table_rows(Ui& ui, std::string_view file, std::string_view table,
                                            std::int32_t first)
{
    const LayoutTable* found = ui_find_table(ui, file, table);
    if (found == nullptr || first < 0 || std::size_t(first) >= found->sprites.size()) {
        return {};
    }
    return std::span<const LayoutSprite>(found->sprites).subspan(std::size_t(first));
}

const TextLayer* ui_table_text_layer(Ui& ui, std::string_view file, std::string_view table, std::int32_t n)
{
    const LayoutTable* found = ui_find_table(ui, file, table);
    if (found == nullptr || n < 0 || std::size_t(n) >= found->text_layers.size()) {
        return nullptr;
    }
    return &found->text_layers[std::size_t(n)];
}

std::vector<std::string> ui_table_strings(Ui& ui, std::string_view file, std::string_view table,
                                          std::int32_t first, std::int32_t count)
{
    if (count <= 0) {
        return {};
    }
    // Widened to 64 bits, since first + count can pass the 32-bit range. When it is 0 or less, all
    // wanted positions lie below 0 and nothing is collected.
    const std::int64_t need = std::int64_t(first) + count;
    std::vector<std::string> collected;
    if (const LayoutTable* found = ui_find_table(ui, file, table); found != nullptr && need > 0) {
        // ui_find_table has just cached this file, so the look-up can't miss, and found is an
        // element of this same vector, which makes the pointer difference below its index.
        const LayoutFile& tables = ui.layouts.find(file)->second;
        for (std::size_t i = std::size_t(found - tables.data());
             i < tables.size() && std::int64_t(collected.size()) < need; ++i) {
            const LayoutTable& piece = tables[i];
            // The found table skips the address test, so tables[i - 1] is not read for index 0.
            // The end comes from the table's count, not from how many strings were read.
            if (piece.layout != "string" || (&piece != found && piece.va != end_address(tables[i - 1], 4))) {
                break;
            }
            collected.insert(collected.end(), piece.strings.begin(), piece.strings.end());
        }
    }
    // Starts as empty strings, and positions with data are filled in: first -1 and count 3 over
    // "a", "b" give "", "a", "b".
    std::vector<std::string> strings(static_cast<std::size_t>(count));
    for (std::int32_t k = 0; k < count; ++k) {
        const std::int64_t at = std::int64_t(first) + k;
        if (at >= 0 && at < std::int64_t(collected.size())) {
            strings[std::size_t(k)] = collected[std::size_t(at)];
        }
    }
    return strings;
}

std::vector<double> ui_table_numbers(Ui& ui, std::string_view file, std::string_view table, std::int32_t n)
{
    if (n <= 0) {
        return {};
    }
    std::vector<double> numbers;
    if (const LayoutTable* found = ui_find_table(ui, file, table); found != nullptr) {
        const LayoutFile& tables = ui.layouts.find(file)->second;
        std::uint32_t expected = 0;
        for (std::size_t i = std::size_t(found - tables.data());
             i < tables.size() && numbers.size() < std::size_t(n); ++i) {
            const LayoutTable& piece = tables[i];
            // The start table is exempt, as expected is still unset for it. Unlike the string run,
            // this one may pass from one layout to another as long as the addresses join.
            if (&piece != found && piece.va != expected) {
                break;
            }
            numbers.insert(numbers.end(), piece.values.begin(), piece.values.end());
            expected = end_address(piece, bytes_per_row(piece));
        }
    }
    // Cuts as well as pads, since whole tables are appended: 8 numbers collected for n = 5 are
    // trimmed to 5.
    numbers.resize(std::size_t(n), 0.0);
    return numbers;
}

void ui_draw_table_sprites(Ui& ui, std::string_view file, std::string_view table, std::int32_t first_texture)
{
    const LayoutTable* found = ui_find_table(ui, file, table);
    // A negative texture in the first row hides the whole table, even when first_texture would
    // replace it.
    if (found == nullptr || found->sprites.empty() || found->sprites[0].sprite < 0)
        return;
    const std::span<const LayoutSprite> rows = found->sprites;
    if (first_texture == -2) {
        ui_draw_layout_sprites(ui, rows);
        return;
    }
    if (first_texture < 0)
        return;
    // A copy takes the other texture, so the cached row keeps its own for later draws.
    LayoutSprite first = rows[0];
    first.sprite = first_texture;
    ui_draw_layout_sprite(ui, first);
    ui_draw_layout_sprites(ui, rows.subspan(1));
}
