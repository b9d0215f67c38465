/*
 * Holds the logic of a folder menu apart from its drawing: a flat item table, where each item
 * names its parent by list index, and a kept state with a cursor and scroll for each level. The
 * selection is worked out afresh from the parent, cursor and scroll, and choosing and going back
 * both start from it. Choosing returns a state to leave for or opens a folder, while going back
 * returns a sound cue. A hand-built talk script for the portrait is made here too.
 */
#include "frontend/town/help_menu.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>

#include <SDL3/SDL_log.h>

#include "tables/table_row_reader.h"
#include "ui/layouts/ui_files.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/text/ui_text.h"
#include "ui/ui.h"

namespace {

constexpr std::int32_t kHelpLastItem = 33;
constexpr std::int32_t kHelpSecondEnding = 10;
constexpr std::int32_t kHelpLastItemBeaten = 128;
constexpr std::int32_t kHelpSecondEndingBeaten = 157;
constexpr std::int32_t kHelpFromTalk = 49;
constexpr std::int32_t kHelpLeaveToMap = 41;
constexpr std::int32_t kHelpLeaveToHub = 8;
constexpr std::int32_t kHelpFirstTalk = 105;
constexpr std::int32_t kHelpLastTalk = 128;
constexpr std::int32_t kHelpLateTalk = 157;
constexpr std::int32_t kHelpFreePlay = 42;
constexpr std::int32_t kHelpCueRow = 3;
constexpr std::int32_t kHelpCueBack = 8;
constexpr const char* kHelpLayout = "pepper_talk";
constexpr const char* kHelpScript = "pepper_talk_script";

// The portrait op's fields by their place in the script table, with their defaults.
struct HelpPortraitValue {
    // A pointer to member lets one loop fill all the signed fields. Entry i is read from value i +
    // 1 of the table; colour and flags are unsigned, so they are read apart.
    std::int32_t TalkOp::*field;
    std::int32_t fallback;
};
constexpr HelpPortraitValue kHelpPortraitValues[] = {{&TalkOp::actor, 12},
                                                     {&TalkOp::expression, 2},
                                                     {&TalkOp::x, 329},
                                                     {&TalkOp::y, 37},
                                                     {&TalkOp::order, 10}};
constexpr std::int32_t kHelpPortraitColourValue = 6;
constexpr std::int32_t kHelpPortraitFlagsValue = 7;

// The practice fight of a chosen item: positions 0, 14, 15 and 16 have one.
std::int32_t help_practice_kind(std::int32_t m)
{
    switch (m) {
    case 0:
        return 3;
    case 14:
        return 0;
    case 15:
        return 1;
    case 16:
        return 2;
    default:
        return -1;
    }
}

// The level indexes the cursor and scroll arrays, so it is held to 0..2 whatever the state
// contains.
std::int32_t help_level(const HelpMenuState& menu)
{
    return std::clamp(menu.level, 0, kHelpLevels - 1);
}

} // namespace

void read_help_menu_items(const Ui& ui, const bsexp::SexpDocument& doc, std::vector<HelpMenuItem>& items)
{
    for_each_table_row(doc, "item", [&](bsexp::SexpRef form) {
        // A row is added even when its keys are missing, which keeps list indexes equal to the
        // order of the forms. Parents, practice fights and special endings all depend on those
        // indexes.
        HelpMenuItem& item = items.emplace_back();
        item.parent = bsexp::sexp_int_by_key(form, "parent").value_or(kHelpTopLevel);
        item.state = bsexp::sexp_int_by_key(form, "state").value_or(kHelpFolder);
        item.label = ui_text_codes(ui, bsexp::sexp_string_by_key(form, "label").value_or(std::string()));
    });
}

void help_menu_items_load(Ui& ui, std::vector<HelpMenuItem>& items)
{
    // Cleared before reading, so a failed read leaves an empty menu rather than the old one.
    items.clear();
    bsexp::SexpDocument doc;
    std::string error;
    if (!ui_read_file(ui, kHelpMenuFile, doc, error)) {
        SDL_Log("help: %s%s", error.c_str(), ui_parse_detail(doc).c_str());
        return;
    }
    read_help_menu_items(ui, doc, items);
}

void help_menu_enter_from(HelpMenuState& menu, std::int32_t previous_state)
{
    const bool talk = (previous_state >= kHelpFirstTalk && previous_state <= kHelpLastTalk) ||
                      previous_state == kHelpLateTalk;
    // For example, entering from 49 and then coming back from talk 110 keeps return_state at 49,
    // so leaving still goes to 41 and not to 8.
    if (!talk && previous_state != kHelpFreePlay)
        menu.return_state = previous_state;
}

std::vector<std::int32_t> help_menu_children(const std::vector<HelpMenuItem>& items, std::int32_t parent)
{
    std::vector<std::int32_t> children;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A parent is a list index, or 35 for the top level, so the item at index 35 can't serve
        // as a folder.
        if (items[i].parent == parent)
            children.push_back(std::int32_t(i));
    }
    return children;
}

std::int32_t help_menu_selected(const HelpMenuState& menu, const std::vector<HelpMenuItem>& items)
{
    const std::vector<std::int32_t> children = help_menu_children(items, menu.parent);
    if (children.empty())
        return -1;
    const std::int32_t level = help_level(menu);
    const std::int64_t count = std::int64_t(children.size());
    // The second remainder brings a negative sum back into range, and 64 bits keep the additions
    // from overflowing. With 7 children, cursor 4 and scroll 5 give 9 and so ordinal 2; cursor 0
    // and scroll -1 give 6.
    const std::int64_t ordinal =
        ((std::int64_t(menu.cursor[std::size_t(level)]) + std::int64_t(menu.scroll[std::size_t(level)])) %
             count +
         count) %
        count;
    return children[std::size_t(ordinal)];
}

std::int32_t help_menu_choose(HelpMenuState& menu, const std::vector<HelpMenuItem>& items, bool beaten,
                              std::int32_t& practice_kind)
{
    const std::int32_t m = help_menu_selected(menu, items);
    // An empty folder or an item past index 33 means leaving the menu; practice_kind is left as it
    // was.
    if (m < 0 || m > kHelpLastItem)
        return menu.return_state == kHelpFromTalk ? kHelpLeaveToMap : kHelpLeaveToHub;
    // Once the story is beaten, these two items lead to their own talks in place of the state in
    // the table.
    if (beaten && (m == kHelpLastItem || m == kHelpSecondEnding)) {
        practice_kind = -1;
        return m == kHelpLastItem ? kHelpLastItemBeaten : kHelpSecondEndingBeaten;
    }
    const HelpMenuItem& item = items[std::size_t(m)];
    if (item.state == kHelpFolder) {
        // Level 0 goes to 1, and anything above stays at or goes to 2, the last one with a cursor.
        // The cursor there needs no reset, since going back zeroes a level as it leaves it.
        menu.level = menu.level <= 0 ? menu.level + 1 : kHelpLevels - 1;
        menu.parent = m;
        return -1;
    }
    practice_kind = help_practice_kind(m);
    return item.state;
}

std::int32_t help_menu_back(HelpMenuState& menu, const std::vector<HelpMenuItem>& items)
{
    const std::int32_t m = help_menu_selected(menu, items);
    if (m < 0)
        return 0;
    const std::size_t level = std::size_t(help_level(menu));
    // At the top there is no folder to leave, so back jumps to the last item. With 8 items and 5
    // rows that is cursor 4 and scroll 3, ordinal 7. A second press changes nothing and returns no
    // cue.
    if (items[std::size_t(m)].parent == kHelpTopLevel) {
        const auto count = std::int32_t(help_menu_children(items, menu.parent).size());
        const std::int32_t shown = std::min(count, kHelpRows);
        const bool moved = menu.cursor[level] != shown - 1 || menu.scroll[level] != count - shown;
        menu.cursor[level] = shown - 1;
        menu.scroll[level] = count - shown;
        return moved ? kHelpCueRow : 0;
    }
    // Only the level being left is zeroed, before the level drops. The level above keeps its
    // cursor, so the folder just closed is highlighted again.
    menu.cursor[level] = 0;
    menu.scroll[level] = 0;
    const std::int32_t folder = menu.parent;
    menu.parent =
        folder >= 0 && std::size_t(folder) < items.size() ? items[std::size_t(folder)].parent : kHelpTopLevel;
    menu.level = std::max(menu.level, 1) - 1;
    return kHelpCueBack;
}

TalkScript help_menu_portrait_script(Ui& ui)
{
    TalkScript script;
    script.name = kHelpScript;
    script.state = -1;
    TalkOp portrait;
    portrait.type = kTalkOpPortrait;
    // Value 0 of the table isn't read; the fields start at value 1.
    for (std::size_t i = 0; i < std::size(kHelpPortraitValues); ++i)
        portrait.*kHelpPortraitValues[i].field = ui_table_number(
            ui, kHelpLayout, kHelpScript, std::int32_t(i) + 1, kHelpPortraitValues[i].fallback);
    portrait.colour =
        std::uint32_t(ui_table_number(ui, kHelpLayout, kHelpScript, kHelpPortraitColourValue, -1));
    portrait.flags = std::uint32_t(ui_table_number(ui, kHelpLayout, kHelpScript, kHelpPortraitFlagsValue, 1));
    portrait.text_index = -1;
    portrait.speed = 0;
    portrait.texture = 0;
    portrait.sprite = -1;
    portrait.arg = 0;
    TalkOp wait;
    wait.type = kTalkOpWait;
    wait.arg = -1; // never completes: the portrait stays while the menu runs
    wait.colour = 0xFFFFFFFFu;
    TalkOp end;
    end.type = kTalkOpEnd;
    end.colour = 0xFFFFFFFFu;
    script.ops = {portrait, wait, end};
    return script;
}
