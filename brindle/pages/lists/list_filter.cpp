/*
 * Picks the profile names that pass the search and keeps them as row indexes, lowering both sides
 * before comparing. The staleness check records the new search as it reports it, so a true answer
 * has to be followed by a rebuild.
 */
#include "brindle/pages/lists/list_filter.h"

#include "brindle/pages/lists/list_paging.h"

namespace {

constexpr std::int32_t kProfileListRowsPerPage = 4;

} // namespace

// By hand, since tolower follows the locale.
std::string lower_ascii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool list_filter_matches(std::string_view lowered_search, std::string_view item)
{
    if (lowered_search.empty())
        return true;
    return lower_ascii(item).find(lowered_search) != std::string::npos;
}

void rebuild_profile_list_rows(ProfileListPageState& state, std::span<const std::string> names)
{
    state.rows.clear();
    const std::string query = lower_ascii(state.search_text);
    // The word must lie within the query, not the other way round: "renew" brings the creation
    // row, "ne" does not.
    if (query.empty() || query.find("new") != std::string::npos || query.find("create") != std::string::npos)
        state.rows.push_back(-1);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (list_filter_matches(query, names[i]))
            state.rows.push_back(static_cast<std::int32_t>(i));
    repage_list(state.page, state.page_count, state.page_label, state.rows.size(), kProfileListRowsPerPage,
                true);
}

bool profile_list_rows_stale(ProfileListPageState& state, std::size_t name_count)
{
    if (state.search_text != state.applied_search) {
        state.applied_search = state.search_text;
        return true;
    }
    // An unfiltered list has one row more than there are names. A filtered one is usually shorter,
    // so it is rebuilt at each check: 3 names with 1 match give 1 row against 4.
    return state.rows.empty() || state.rows.size() != name_count + 1;
}

std::string profile_count_text(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " profile" : " profiles");
}
