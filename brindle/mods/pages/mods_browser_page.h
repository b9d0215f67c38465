#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "brindle/mods/mod_catalog_entry.h"

struct BrindleContext;
struct PageContext;
struct PageView;

inline constexpr std::uint32_t kModsBrowserPageId = 0x100000;
inline constexpr std::uint32_t kModsBrowserLayout = 3;
inline constexpr int kModsRowsPerPage = 4;

// The handlers' ids in the handler table, set by the registration.
extern std::uint32_t mods_prev_page_handler;
extern std::uint32_t mods_next_page_handler;
extern std::uint32_t mods_install_handler;
extern std::uint32_t mods_uninstall_handler;

// The page's state, in the block the page system allocates at push. Every text a build
// hands out lives here (or in the catalog) until the next build.
struct ModsBrowserState {
    bool catalog_loaded = false;
    bool busy = false; // a fetch, install or removal is running: actions do nothing
    std::string status_text = "Loading catalog...";
    std::string page_text = "Page 0 / 0";
    std::string search_text; // the search field edits it
    std::string applied_search;
    std::int32_t page_index = 0;
    std::vector<ModCatalogEntry> catalog;
    std::vector<std::int32_t> visible; // catalog indexes that pass the search
    std::array<std::string, kModsRowsPerPage> row_titles;
    std::array<std::string, kModsRowsPerPage> row_lines;
    std::array<std::string, kModsRowsPerPage> row_details;
};

inline constexpr std::uint32_t kModsBrowserStateSize = 576;
inline constexpr std::uint32_t kModsBrowserStateAlign = 8;
static_assert(sizeof(ModsBrowserState) <= kModsBrowserStateSize &&
              alignof(ModsBrowserState) <= kModsBrowserStateAlign);

// Adds the four handlers, then the page.
void register_mods_browser_page(BrindleContext& ctx);
void init_mods_browser_state(void* state);
void destroy_mods_browser_state(void* state);
// Takes what a finished fetch or install brought, starts the catalog fetch on a worker
// until it loads (a failed one again a second later), filters on a changed search, and
// lists four entries a page. It never waits for the network: while a fetch or an install
// runs the page shows so and can be left, which asks the worker to stop.
PageView build_mods_browser_page(const PageContext& context);

void mods_prev_page_action(PageContext* context, std::uint32_t value);
void mods_next_page_action(PageContext* context, std::uint32_t value);
// value: the catalog index of the row's entry. The install takes the entry's dependencies
// depth first, downloads them and the entry on a worker, and puts each in place on the
// page's thread once all have arrived (a later build); "Installed mod" or the first error.
void install_mod_action(PageContext* context, std::uint32_t value);
void uninstall_mod_action(PageContext* context, std::uint32_t value);

// Whether each entry is installed (core mods count) and its status label.
void refresh_catalog_states(BrindleContext& ctx, ModsBrowserState& state);
// The entries whose title, description or author hold the search text (ASCII case
// ignored), then the page counter.
void filter_mods_catalog(ModsBrowserState& state);
// Clamps the page to the visible entries and writes the counter.
void update_mods_page_text(ModsBrowserState& state);
// The items joined with ", ", cut at 80 bytes with "..." after.
std::string join_list_capped(const std::vector<std::string>& items);
