/*
 * Builds the text of the cheats page's rows and applies what the player does on them, working on
 * the story record inside the game's world. Drawing reads the current state. A press runs a
 * one-shot cheat through use_row, while left and right change a rule in cheats_item_change; a row
 * that one of these two handles is refused by the other. A successful press marks the game as
 * cheated at once, a rule change only when the rules are no longer retail. Drawing and pressing
 * share the same counting helpers, so a shown value and a refusal agree.
 */
#include "frontend/pc_config/cheats_page.h"

#include <bit>
#include <cstdio>
#include <span>
#include <string>

#include "frontend/pc_config/cheat_rules_text.h"
#include "frontend/pc_config/cheats_game.h"
#include "music/music_choice.h"
#include "tables/part_catalogue.h"
#include "tables/story_operations.h"
#include "world/flow/rumble_entries.h"
#include "world/world.h"

namespace {

// These numbers are both the row argument of the public functions and the index into kCheatTexts,
// so the enum and the table must keep one order. kThisGame has to stay last: the range check in
// cheats_page_draw uses it as the upper bound.
enum CheatRow {
    kInfiniteMoney = 0,
    kAddMoney = 1,
    kUnlockMusic = 2,
    kPaints = 3,
    kAllGarages = 4,
    kSkipDay = 5,
    kTunePrices = 6,
    kShopPrices = 7,
    kMoneyWon = 8,
    kThisGame = 9,
};

struct CheatText {
    const char* name;
    const char* help;
};

constexpr CheatText kCheatTexts[] = {
    {"INFINITE MONEY", "ON: the money stays at 999,999,990 NY whatever you buy."},
    {"ADD MONEY", "Press for 1,000,000 NY more, as often as you like."},
    {"UNLOCK ALL MUSIC", "Own every song, for the playlists and the fights."},
    {"PAINTS AND STICKERS", "Own every paint and sticker the shops sell."},
    {"ALL GARAGES", "Open all ten garages without paying for them."},
    {"SKIP DAY", "Go on to the next day, as a night in the garage does."},
    {"TUNE PRICES", "Zure Dare's tuning prices divided. RETAIL is the original's; FREE costs nothing."},
    {"SHOP PRICES", "The shops' prices divided, buying and selling alike. RETAIL is the original's."},
    {"MONEY WON", "A fight's prize multiplied. x1 is the original's."},
    {"THIS GAME",
     "CHEATED once a cheat or a rule other than the original's is used. The save and bug reports say so."},
};

constexpr std::int32_t kMoneyCap = StoryProgress::kMoneyMax;
constexpr std::int64_t kAddedMoney = 100000; // 1,000,000 NY in units of 10
// Ten garages give 0x3FF, bits 0 to 9 set.
constexpr std::uint32_t kAllGarageBits = (1u << kCheatGarages) - 1;
constexpr int kPaintKindColour = 6;
constexpr int kPaintKindSticker = 7;

// Listed in the order that Right steps through them: one step past 200 gives 0, and the list ends
// there.
constexpr std::int32_t kTuneDivisors[] = {1, 10, 20, 100, 200, 0};
constexpr std::int32_t kShopDivisors[] = {1, 2, 4};
constexpr std::int32_t kMoneyWonSteps[] = {1, 2, 5, 10};

// "1000000" grouped by threes from the right.
std::string grouped(const std::string& digits)
{
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the count of digits still to come, this one included,
        // is a multiple of three. For "1000000" that is at i = 1 (six left) and i = 4 (three
        // left). The i > 0 test keeps "100000" from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

int owned_songs(const StoryProgress& story)
{
    int owned = 0;
    for (int i = 0; i < kCheatSongs; ++i)
        owned += story.songs[i] != 0 ? 1 : 0;
    return owned;
}

// Calls f with the owned byte of every colour and sticker the catalogue has a row for.
template <typename F>
void for_each_sold_paint(const CheatsGame& game, F&& f)
{
    // Without a catalogue or owned bytes f is never called, so all_paints_owned stays true: the
    // row then reads ALL OWNED and a press is refused.
    if (game.catalogue == nullptr || game.paints_owned == nullptr)
        return;
    for (int i = 0; i < kCheatColours; ++i) {
        if (catalogue_paint(*game.catalogue, kPaintKindColour, i) != nullptr)
            f(game.paints_owned[i]);
    }
    for (int i = 0; i < kCheatStickers; ++i) {
        // Stickers follow the colours in the same array: sticker 0 is byte 57 and sticker 205 is
        // byte 262.
        if (catalogue_paint(*game.catalogue, kPaintKindSticker, i) != nullptr)
            f(game.paints_owned[kCheatColours + i]);
    }
}

bool all_paints_owned(const CheatsGame& game)
{
    bool all = true;
    for_each_sold_paint(game, [&](const std::uint8_t& owned) { all = all && (owned & 1) != 0; });
    return all;
}

std::uint32_t open_garages(const CheatsGame& game)
{
    // The mask drops bits above 9, so the drawn count cannot pass 10 and the comparison with
    // kAllGarageBits is exact. A null pointer counts as no garage open.
    return game.garages_open == nullptr ? 0u : *game.garages_open & kAllGarageBits;
}

// With infinite money on, this holds whatever the stored amount is, so ADD MONEY is dimmed and
// refused.
bool money_at_cap(const StoryProgress& story)
{
    return story.rules.infinite_money != 0 || story.money >= kMoneyCap;
}

// Steps a rule through its list without wrapping; false at either end.
template <typename T>
bool step_rule(T& value, std::span<const std::int32_t> list, int direction)
{
    // A value missing from the list is treated as the first entry. A shop divisor of 7 would step
    // right to 2 and refuse to step left.
    std::size_t current = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == std::int32_t(value)) {
            current = i;
            break;
        }
    }
    // Signed arithmetic is needed here: stepping left from index 0 must give -1, not wrap to a
    // huge unsigned index.
    const auto next = std::int64_t(current) + direction;
    if (next < 0 || next >= std::int64_t(list.size()))
        return false;
    value = T(list[std::size_t(next)]);
    return true;
}

// Needs a non-null world, which cheats_log_use checks first. False means that the press changed
// nothing or that the row is not a press row, and the caller then leaves the cheated mark alone.
bool use_row(CheatsGame& game, int row)
{
    World& world = *game.world;
    StoryProgress& story = world.story;
    switch (row) {
    case kAddMoney:
        if (money_at_cap(story))
            return false;
        add_money(story, kAddedMoney);
        return true;
    case kUnlockMusic:
        if (owned_songs(story) == kCheatSongs)
            return false;
        for (int i = 0; i < kCheatSongs; ++i) {
            // Only zero bytes are written, so a song already owned keeps whatever non-zero value
            // it has.
            if (story.songs[i] == 0)
                story.songs[i] = 1;
        }
        return true;
    case kPaints:
        if (all_paints_owned(game))
            return false;
        // Sets bit 0 and keeps the other bits of each byte. Entries without a catalogue row are
        // left untouched.
        for_each_sold_paint(game, [](std::uint8_t& owned) { owned |= 1; });
        return true;
    case kAllGarages:
        if (game.garages_open == nullptr || open_garages(game) == kAllGarageBits)
            return false;
        *game.garages_open |= kAllGarageBits;
        return true;
    case kSkipDay:
        if (game.schedule == nullptr)
            return false;
        // The day must advance before the loadouts are equipped, because they are chosen by the
        // new story.day. The two steps that follow are optional: if their data is missing they are
        // skipped and the day still counts as changed.
        advance_day(story, *game.schedule, 0);
        if (world.schedule != nullptr && world.roster != nullptr)
            equip_slot_loadouts(world, *world.schedule, *world.roster, story.day);
        if (game.jukebox != nullptr && game.music != nullptr)
            roll_song_rotation(*game.jukebox, *game.music);
        return true;
    default:
        return false;
    }
}

} // namespace

bool cheats_available(const CheatsGame& game)
{
    return game.world != nullptr && !game.in_fight && !game.from_title;
}

OptionsItemText cheats_page_draw(const CheatsGame& game, int row)
{
    OptionsItemText text;
    if (game.world == nullptr || row < 0 || row > kThisGame)
        return text;
    const StoryProgress& story = game.world->story;
    const CheatRules& rules = story.rules;
    text.name = kCheatTexts[row].name;
    text.help = kCheatTexts[row].help;
    // Arrows are switched back on below just for the four rows that cheats_item_change accepts.
    text.arrows = false;
    switch (row) {
    case kInfiniteMoney:
        text.value = rules.infinite_money != 0 ? "ON" : "OFF";
        text.arrows = true;
        break;
    case kAddMoney:
        // The constant is in units of 10 NY, so 100000 * 10 is shown as "+1,000,000".
        text.value = "+" + grouped(std::to_string(kAddedMoney * 10));
        text.dimmed = money_at_cap(story);
        break;
    case kUnlockMusic:
        text.value = std::to_string(owned_songs(story)) + "/" + std::to_string(kCheatSongs);
        break;
    case kPaints:
        text.value = all_paints_owned(game) ? "ALL OWNED" : "UNLOCK";
        break;
    case kAllGarages:
        text.value = std::to_string(std::popcount(open_garages(game))) + "/" + std::to_string(kCheatGarages);
        break;
    case kSkipDay:
        // story.day counts from 0 while the text counts from 1 and names the day after: day 0
        // shows TO DAY 2, day 58 shows 60, and day 59 wraps round to 1.
        text.value = "TO DAY " + std::to_string((story.day + 1) % 60 + 1);
        break;
    case kTunePrices:
        text.value = price_divisor_text(rules.tune_divisor);
        text.arrows = true;
        break;
    case kShopPrices:
        text.value = price_divisor_text(rules.shop_divisor);
        text.arrows = true;
        break;
    case kMoneyWon:
        text.value = "x" + std::to_string(rules.money_won);
        text.arrows = true;
        break;
    case kThisGame:
        text.value = rules.cheated != 0 ? "CHEATED" : "RETAIL";
        text.dimmed = true;
        break;
    default:
        break;
    }
    return text;
}

bool cheats_log_use(CheatsGame& game, int row)
{
    // The null test must come first, since use_row dereferences the world. A true result also
    // proves the row is one of the press rows, so indexing kCheatTexts below stays in range.
    if (game.world == nullptr || !use_row(game, row))
        return false;
    StoryProgress& story = game.world->story;
    story.rules.cheated = 1;
    std::printf("cheats: %s used; money %d, day %d\n", kCheatTexts[row].name, story.money, story.day);
    return true;
}

bool cheats_item_change(CheatsGame& game, int row, int direction)
{
    if (direction == 0 || game.world == nullptr)
        return false;
    StoryProgress& story = game.world->story;
    CheatRules& rules = story.rules;
    bool changed = false;
    switch (row) {
    case kInfiniteMoney:
        // A toggle: left and right do the same.
        rules.infinite_money = rules.infinite_money != 0 ? 0 : 1;
        changed = true;
        break;
    case kTunePrices:
        changed = step_rule(rules.tune_divisor, kTuneDivisors, direction);
        break;
    case kShopPrices:
        changed = step_rule(rules.shop_divisor, kShopDivisors, direction);
        break;
    case kMoneyWon:
        changed = step_rule(rules.money_won, kMoneyWonSteps, direction);
        break;
    default:
        break;
    }
    if (!changed)
        return false;
    // The mark is only ever set here, so stepping a rule back to retail does not clear it.
    if (rules.cheated == 0 && !cheat_rules_retail(rules))
        rules.cheated = 1;
    // Runs after any rule change while infinite money is on, not just when it is switched on.
    // Switching it off leaves the money at the cap.
    if (rules.infinite_money != 0)
        story.money = kMoneyCap;
    std::printf("cheats: %s\n", cheats_summary_text(rules).c_str());
    return true;
}
