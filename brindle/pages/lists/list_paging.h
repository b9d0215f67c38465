#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct PageContext;

// "Page 2 / 5".
std::string list_page_label(std::int32_t page, std::int32_t page_count);
// After the rows changed: the page count for n rows of rows_per_page, the page clamped
// into it and the label rewritten. An empty searchable list reads "Page 0 / 0"; a plain
// one with no row has one page.
void repage_list(std::int32_t& page, std::int32_t& page_count, std::string& page_label, std::size_t rows,
                 std::int32_t rows_per_page, bool searchable);
// Turns the page by delta within the pages counted at the last re-paging and re-labels
// it ("Page 0 / 0" while there is no row); nothing is recounted.
void turn_list_page(std::int32_t& page, std::int32_t page_count, std::string& page_label, bool rows_empty,
                    std::int32_t delta);
// The paging handler of the profile lists: the value is the delta (-1 or +1).
void change_list_page(PageContext* context, std::uint32_t value);
