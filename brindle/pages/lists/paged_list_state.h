#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The paging fields of a paged list page's state.
struct PagedListState {
    std::int32_t page = 0;       // zero-based
    std::int32_t page_count = 1; // never below 1
    std::string page_label;
    std::vector<std::int32_t> rows; // searchable lists: item index per row, -1 the creation row
    std::string search_text;        // what the search field edits
    std::string applied_search;     // search_text when rows were last rebuilt
};

// The state of the two profile lists.
struct ProfileListPageState {
    std::int32_t page = 0;
    std::int32_t page_count = 1;
    std::string page_label;
    std::string count_text;
    std::vector<std::int32_t> rows;
    std::string search_text;
    std::string applied_search;
};

// The state's init and destroy callbacks; the block arrives uninitialised.
void init_profile_list_page_state(void* state);
void destroy_profile_list_page_state(void* state);
