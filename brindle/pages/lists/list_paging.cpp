/*
 * Keeps a list's zero-based page, its page count and its label in step, both when the rows change
 * and when the user turns the page.
 */
#include "brindle/pages/lists/list_paging.h"

#include <algorithm>

#include "brindle/pages/lists/paged_list_state.h"
#include "brindle/pages/page_context.h"

std::string list_page_label(std::int32_t page, std::int32_t page_count)
{
    return "Page " + std::to_string(page + 1) + " / " + std::to_string(page_count);
}

void repage_list(std::int32_t& page, std::int32_t& page_count, std::string& page_label, std::size_t rows,
                 std::int32_t rows_per_page, bool searchable)
{
    if (searchable && rows == 0) {
        page = 0;
        page_count = 1;
        page_label = "Page 0 / 0";
        return;
    }
    const auto per_page = static_cast<std::size_t>(std::max(rows_per_page, 1));
    if (rows <= per_page) {
        page_count = 1;
        page = 0;
    } else {
        // Rounds up: 9 rows at 4 a page give (9 + 3) / 4 = 3 pages, and an old page of 5 is then
        // clamped to 2.
        page_count = static_cast<std::int32_t>((rows + per_page - 1) / per_page);
        page = std::clamp(page, 0, page_count - 1);
    }
    page_label = list_page_label(page, page_count);
}

void turn_list_page(std::int32_t& page, std::int32_t page_count, std::string& page_label, bool rows_empty,
                    std::int32_t delta)
{
    // The inner max keeps the upper bound from dropping below 0, since clamp needs its bounds in
    // order.
    page = std::clamp(page + delta, 0, std::max(page_count - 1, 0));
    page_label = rows_empty ? std::string("Page 0 / 0") : list_page_label(page, page_count);
}

void change_list_page(PageContext* context, std::uint32_t value)
{
    if (context == nullptr || context->state == nullptr)
        return;
    auto& state = *static_cast<ProfileListPageState*>(context->state);
    // A delta of -1 arrives as 0xFFFFFFFF, and the cast turns it back.
    turn_list_page(state.page, state.page_count, state.page_label, state.rows.empty(),
                   static_cast<std::int32_t>(value));
}
