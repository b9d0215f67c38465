/*
 * Maps between tab positions, page numbers and screen rectangles for the options screen. The
 * state's flags select one of three fixed tab lists, and the count and both lookups go through
 * that same choice, so a tab index has meaning only together with the state it was taken from. The
 * geometry and click functions are pure arithmetic and hold no state.
 */
#include "frontend/pc_config/options_tabs.h"

#include <array>
#include <span>

#include "frontend/pc_config/binding_actions.h"
#include "frontend/pc_config/options_items.h"
#include "frontend/pc_config/options_screen_state.h"

namespace {

constexpr std::array<std::int32_t, 3> kMusicTabs = {kPageMusic, kPageSongs, kPageExit};
constexpr std::array<std::int32_t, 8> kFightTabs = {kPageOptions, kPageScreen,   kPagePicture, kPageSound,
                                                    kPageInput,   kPageBindings, kPageGame,    kPageExit};
constexpr std::array<std::int32_t, 7> kPlainTabs = {kPageScreen,   kPagePicture, kPageSound, kPageInput,
                                                    kPageBindings, kPageGame,    kPageExit};

constexpr std::int32_t kGameOptionRows = 6;
constexpr std::int32_t kMusicRows = 4;
constexpr std::int32_t kSongRows = 14;

// music_only is tested first, so it wins even over a paused fight. The returned span stays valid
// because the lists are constants with static storage.
std::span<const std::int32_t> tabs_of(const OptionsScreenState& state)
{
    if (state.music_only)
        return kMusicTabs;
    if (state.in_fight)
        return kFightTabs;
    return kPlainTabs;
}

} // namespace

std::int32_t options_page_item_count(std::int32_t page)
{
    switch (page) {
    case kPageBindings:
        return bindings_item_count();
    case kPageOptions:
        return kGameOptionRows;
    case kPageMusic:
        return kMusicRows;
    case kPageSongs:
        return kSongRows;
    case kPageCheats:
        return cheats_item_count();
    default:
        return options_item_count(page);
    }
}

std::int32_t options_tab_count(const OptionsScreenState& state)
{
    return std::int32_t(tabs_of(state).size());
}

std::int32_t options_tab_page(const OptionsScreenState& state, std::int32_t tab)
{
    const std::span<const std::int32_t> tabs = tabs_of(state);
    // An index outside the list falls back to the first tab, which exists because no list is
    // empty.
    if (tab < 0 || std::size_t(tab) >= tabs.size())
        return tabs[0];
    return tabs[std::size_t(tab)];
}

std::int32_t options_tab_of_page(const OptionsScreenState& state, std::int32_t page)
{
    const std::span<const std::int32_t> tabs = tabs_of(state);
    // Cheats have no tab of their own: they resolve to GAME, tab 5 in the plain list and 6 in the
    // fight list.
    const std::int32_t wanted = page == kPageCheats ? kPageGame : page;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i] == wanted)
            return std::int32_t(i);
    }
    return 0;
}

SpriteRect options_tab_rect(std::int32_t tab)
{
    const float y = 98.0f + 43.0f * float(tab);
    return SpriteRect{46.0f, y, 46.0f + 192.0f, y + 40.0f, -1};
}

// Rows are 26 apart but 32 high, so neighbours overlap by 6: row 0 spans 98 to 130 and row 1
// starts at 124.
SpriteRect options_row_rect(std::int32_t row)
{
    const float y = 98.0f + 26.0f * float(row);
    return SpriteRect{252.0f, y, 608.0f, y + 32.0f, -1};
}

const char* options_tab_name(std::int32_t page)
{
    // Indexed by the kPage constants, so the order must follow their values, not the order of the
    // tabs.
    static constexpr std::array<const char*, 11> kNames = {"SCREEN",   "PICTURE", "SOUND", "INPUT",
                                                           "BINDINGS", "GAME",    "EXIT",  "OPTIONS",
                                                           "MUSIC",    "SONGS",   "GAME"};
    if (page < 0 || std::size_t(page) >= kNames.size())
        return "";
    return kNames[std::size_t(page)];
}

std::int32_t options_click_step(bool wide_value, float x, std::int32_t step)
{
    if (!wide_value)
        return x < 517.0f ? -1 : 1;
    // On the label of a wide value the incoming step passes through unchanged, so x = 400 gives -1
    // and x = 500 gives 1, whatever step was.
    if (x < 370.0f)
        return step;
    return x < 478.0f ? -1 : 1;
}
