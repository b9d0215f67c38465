#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brindle/api/player_settings_view.h"

struct BrindleContext;
struct PageContext;
struct PageView;

inline constexpr std::uint32_t kSettingsCategoriesPage = 0x100001;

// One entry of the settings categories page.
struct CategoryEntry {
    std::string name;          // as the schema spells it
    std::uint32_t page_id = 0; // pushed when chosen; 0 none
    std::int32_t count = 0;    // shown before " settings"
    std::int64_t rank = 0;     // sort key
};

struct CategoriesPageState {
    std::int32_t page = 0;
    std::int32_t page_count = 1;
    std::string page_label;
    std::string count_text;
    std::vector<CategoryEntry> categories; // display order
    std::vector<std::int32_t> rows;        // indices into categories that pass the search
    std::string search_text;
    std::string applied_search;
};

void init_categories_page_state(void* state);
void destroy_categories_page_state(void* state);

// Display 0, Video 1, Graphics 2, Audio 3, Controls 4, Binds 5, Gameplay 6,
// Accessibility 7, Profiles 8, Local Players 9, Saves 10, any other name 11.
std::int64_t settings_category_rank(const std::string& name);
// The page's entries for the view, in display order: the view's categories (no "Saves"
// in the pause overlay), "Binds Profiles" when the schema has none, "Local Players" in
// the pause overlay; each category's settings list page is registered on the way.
std::vector<CategoryEntry> settings_category_entries(BrindleContext& ctx, const PlayerSettingsView& view);
// What an entry's row says under its label.
std::string category_entry_help(const CategoryEntry& entry, const PlayerSettingsView& view);

// The paging handler; the value is the delta, -1 or +1.
void on_categories_page_change(PageContext* context, std::uint32_t value);
// Rows of the entries whose name holds the search (any letter case), re-paged by four.
void filter_category_rows(CategoriesPageState& state);
void register_settings_categories_page(BrindleContext& ctx);
PageView build_settings_categories_page(const PageContext& context);
