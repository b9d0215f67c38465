/*
 * Builds the display strings of the PC CONFIG screen: one record per item, and one help line per
 * tab. Bindings, game option, music and cheats pages hand the request to their own modules. Other
 * pages start from the stored settings, and the result is then adjusted in place for what the
 * current form of the screen allows.
 */
#include "frontend/pc_config/options_screen_text.h"

#include "frontend/front_end.h"
#include "frontend/pc_config/bindings_page.h"
#include "frontend/pc_config/cheats_page.h"
#include "frontend/pc_config/front_end_cheats_game.h"
#include "frontend/pc_config/game_option_page.h"
#include "frontend/pc_config/music_pages.h"
#include "frontend/pc_config/options_items.h"
#include "frontend/pc_config/pc_config_help.h"
#include "frontend/pc_config/stick_calibration.h"

OptionsItemText options_item_text(FrontEnd& front_end, Ui& ui, std::int32_t page, std::int32_t item)
{
    OptionsScreenState& s = front_end.options;
    switch (page) {
    case kPageBindings:
        return bindings_item_text(front_end, item);
    case kPageOptions:
        return game_option_item_text(front_end, item);
    case kPageMusic:
    case kPageSongs:
        return music_page_dispatch(front_end, ui, page, item);
    case kPageCheats:
        return cheats_page_draw(front_end_cheats_game(front_end), item);
    default:
        break;
    }
    // Without settings an empty record comes back; the delegated pages above do not need them.
    if (front_end.pc_settings == nullptr)
        return {};
    OptionsItemText text = options_value_text(*front_end.pc_settings, page, item);
    if (options_item_is_cheats(page, item) && !cheats_available(front_end_cheats_game(front_end))) {
        text.dimmed = true;
        text.value = s.in_fight ? "NOT IN A FIGHT" : "IN A GAME";
        text.help +=
            s.in_fight ? " Open them from the menus between fights." : " Load or start a game first.";
    }
    // The pad text is also the signal for dimming, so the literal must stay equal to the one
    // calibration_pad_text gives.
    if (options_item_is_calibration(page, item)) {
        text.value = calibration_pad_text(s);
        text.dimmed = text.value == "NO PAD";
    }
    // Suffixes go on last, because the steps above assign value outright and would erase them.
    if (s.in_fight && options_item_waits_next_fight(page, item)) {
        text.value += " NEXT FIGHT";
        text.help += " This fight keeps the one it started with.";
    }
    return text;
}

std::string options_tab_help_text(FrontEnd& front_end, std::int32_t page)
{
    const OptionsScreenState& s = front_end.options;
    // EXIT names its destination; returning to SOUND takes precedence over returning to the pause
    // when both flags are set.
    if (page == kPageExit) {
        if (s.music_return_to_sound)
            return "Return to SOUND.";
        if (s.in_fight)
            return "Return to the pause.";
        return pc_config_page_help(page);
    }
    if (page == kPageMusic || page == kPageSongs)
        return music_page_help_text(front_end, page);
    return pc_config_page_help(page);
}
