#pragma once

#include <span>
#include <string>
#include <string_view>

#include "brindle/pages/lists/paged_list_state.h"

// A to Z lowered, every other byte (UTF-8 included) kept.
std::string lower_ascii(std::string_view text);
// Whether the item's text holds the lowered search text; an empty one matches all.
bool list_filter_matches(std::string_view lowered_search, std::string_view item);
// The rows of a profile list: the creation row (-1) first while the search is empty or
// names "new" or "create", then each matching name's index; then re-paged by four.
void rebuild_profile_list_rows(ProfileListPageState& state, std::span<const std::string> names);
// Whether the rows need rebuilding before this build: the search changed (taken as the
// applied one), no row yet, or a profile came or went.
bool profile_list_rows_stale(ProfileListPageState& state, std::size_t name_count);
// "1 profile", "N profiles" for the whole list.
std::string profile_count_text(std::size_t count);
