#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fixed {

// The row a table id names: none for -1 or an empty table, row 0 for an id out of
// range, so damaged data gives a wrong row, never a crash.
template <typename T>
const T* pick_row(const std::vector<T>& rows, std::int32_t id)
{
    if (id == -1 || rows.empty()) {
        return nullptr;
    }
    return id >= 0 && static_cast<std::size_t>(id) < rows.size() ? &rows[static_cast<std::size_t>(id)]
                                                                 : &rows[0];
}

} // namespace fixed
