#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "sexp/sexp_document.h"
#include "story/talk_op.h"
#include "story/talk_script.h"

struct Ui;

// The help character's menu of topics in up to three levels of folders, apart from the
// screen that draws it: the table, the selection, choosing and going back.

inline constexpr std::int32_t kHelpTopLevel = 35; // the parent of the top level's items
inline constexpr std::int32_t kHelpFolder = 159;  // an item's state that marks a folder
inline constexpr std::int32_t kHelpLevels = 3;
inline constexpr std::int32_t kHelpRows = 5; // rows shown at once
inline constexpr const char* kHelpMenuFile = "tables/pepper_talk.sexp";

// One row of the menu table; its index in the list identifies it.
struct HelpMenuItem {
    std::int32_t parent = kHelpTopLevel;
    std::int32_t state = kHelpFolder;
    std::vector<std::int16_t> label; // glyph codes
};

// What the menu keeps for the whole run, so a talk or a practice fight comes back to the
// folder and cursor the player left.
struct HelpMenuState {
    std::array<std::int32_t, kHelpLevels> cursor{}; // the highlighted row, 0..4
    std::array<std::int32_t, kHelpLevels> scroll{}; // the ordinal in the first row
    std::int32_t level = 0;
    std::int32_t parent = kHelpTopLevel;
    std::int32_t return_state = 0;
};

// The "item" forms of the table, in file order: parent (35), state (159), label (empty).
void read_help_menu_items(const Ui& ui, const bsexp::SexpDocument& doc, std::vector<HelpMenuItem>& items);
// Reads the table anew; an unreadable one prints "help: " and the reason and leaves no items.
void help_menu_items_load(Ui& ui, std::vector<HelpMenuItem>& items);
// Entering the menu remembers where it came from, except from its talks and free play.
void help_menu_enter_from(HelpMenuState& menu, std::int32_t previous_state);
// The list indexes of the current parent's items, in list order.
std::vector<std::int32_t> help_menu_children(const std::vector<HelpMenuItem>& items, std::int32_t parent);
// The list index of the selected item, -1 for none.
std::int32_t help_menu_selected(const HelpMenuState& menu, const std::vector<HelpMenuItem>& items);
// Accept: the state to leave for, or -1 when a folder opened and the menu stays. Leaving for
// a topic writes the practice kind free play reads: 3, 0, 1, 2 for items 0, 14, 15, 16, else -1.
std::int32_t help_menu_choose(HelpMenuState& menu, const std::vector<HelpMenuItem>& items, bool beaten,
                              std::int32_t& practice_kind);
// Back: the cue it plays (0 none, 3 to the last top-level item, 8 out of a folder).
std::int32_t help_menu_back(HelpMenuState& menu, const std::vector<HelpMenuItem>& items);
// The help character's portrait, built by hand rather than compiled: a portrait op placed
// by values 1 to 7 of table "pepper_talk_script" in layout "pepper_talk" (actor 12,
// expression 2 at (329, 37), order 10, colour -1, flags 1 when missing), a wait that never
// ends and the end, in a script named "pepper_talk_script".
TalkScript help_menu_portrait_script(Ui& ui);
