#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "brindle/core/widget.h"
#include "brindle/pages/page_view.h"

// What a filled row slot shows and does; the page picks these per row.
struct ListRow {
    std::uint8_t kind = kWidgetButton;
    const char* label = "";
    const char* secondary_text = nullptr;
    PageAction on_activate;
};

// One list page's standard widgets. Ids run from base: title B, count B+1, search B+2,
// page label B+3, previous B+4, next B+5, row slot i B+20+i, "Back" B+30.
struct ListWidgetSet {
    std::uint32_t base = 0;
    const char* title = nullptr;
    const char* count_text = nullptr;   // no count widget when null
    std::string* search_text = nullptr; // no search field when null (a plain list)
    const char* search_hint = nullptr;
    const std::string* page_label = nullptr;
    std::int32_t page = 0;
    std::int32_t page_count = 1;
    std::size_t row_count = 0; // rows of the whole list
    std::int32_t rows_per_page = 4;
    std::uint32_t paging_handler = 0;            // 0: the paging buttons do nothing
    bool rows_turn_pages = true;                 // left and right on a row turn the page
    std::function<ListRow(std::size_t row)> row; // for each row shown
};

inline constexpr std::uint32_t kListSearchMaxLength = 48;

// The paging buttons' actions: a step back from page 1 on, a step on before the last
// page, else nothing (and nothing without a paging handler).
PageAction list_previous_action(const ListWidgetSet& set);
PageAction list_next_action(const ListWidgetSet& set);
// Appends the set's widgets in order with their links; returns the first filled row's
// id, or "Back"'s when the page shows no row (the page's initial focus).
std::uint32_t append_list_widgets(const ListWidgetSet& set, std::vector<Widget>& widgets);
// The view a list page returns: layout 4, no actions.
PageView list_page_view(const std::vector<Widget>& widgets, std::uint32_t initial_focus);
