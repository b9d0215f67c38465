/*
 * Holds the hangar's rules apart from its drawing: how the ring of cards slides, which help line
 * shows, what the spec view is given and how a garage is bought. hangar_cursor_set starts a slide
 * by noting how far the new card is from rest, and later calls of hangar_cards_slide shrink that
 * distance to zero, sharing card_x, slide_counter and slide_offset.
 */
#include "frontend/hangar/hangar_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/state_id.h"
#include "frontend/text_strings.h"
#include "tables/resolved_build.h"
#include "tables/story_operations.h"
#include "ui/layouts/ui_layout.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

constexpr const char* kHangarLayout = "hangar";
constexpr float kHangarRestX = 149.0f;
constexpr float kHangarCardSpacing = 269.0f;
constexpr float kHangarCardsTurn = 2959.0f; // eleven cards
// The rest x plus five cards: 149 + 1345. At rest five cards lie to the right of the cursor's and
// five to the left.
constexpr float kHangarCardReach = 1494.0f;
constexpr float kHangarOffsetReach = 1345.0f;
// First row of each help mode in hangar_list_lines; the item is added to it, so it must stay
// within its mode's run of rows.
constexpr std::int32_t kHangarHelpBases[] = {0, 11, 16, 21, 23};

} // namespace

// Steps in a slide: cadence 1 gives 480, 2 gives 240. Zero or less counts as 1; above 60 the
// result is 0 and the cards go straight to rest.
std::int32_t hangar_slide_limit(std::int32_t cadence)
{
    return 8 * (60 / std::max(1, cadence));
}

// Going from card 0 at rest to card 10, that card stands at -120, so the offset is -269: one card
// to the left, not ten to the right.
float hangar_slide_offset(const HangarScreen& s)
{
    const std::int32_t cursor = std::clamp(s.cursor, 0, HangarScreen::kCards - 1);
    float offset = s.card_x[std::size_t(cursor)] - kHangarRestX;
    if (offset > kHangarOffsetReach)
        offset -= kHangarCardsTurn;
    else if (offset < -kHangarOffsetReach)
        offset += kHangarCardsTurn;
    return offset;
}

void hangar_cards_slide(HangarScreen& s, std::int32_t cadence)
{
    const std::int32_t limit = hangar_slide_limit(cadence);
    s.slide_counter = std::min(s.slide_counter + 1, limit);
    // Testing the limit first also avoids dividing by a limit of 0. With limit 8 and offset 269,
    // step 1 gives 149 + 7/8 * 269, about 384.
    const float c = s.slide_counter >= limit
                        ? kHangarRestX
                        : kHangarRestX + (1.0f - float(s.slide_counter) / float(limit)) * s.slide_offset;
    const std::int32_t cursor = std::clamp(s.cursor, 0, HangarScreen::kCards - 1);
    for (std::int32_t k = 0; k < HangarScreen::kCards; ++k) {
        // Cards are laid out from the cursor onward and wrapped by a full turn: at rest the sixth
        // after it goes from 1763 to -1196.
        float x = c + kHangarCardSpacing * float(k);
        if (x > kHangarCardReach)
            x -= kHangarCardsTurn;
        else if (x < -kHangarCardReach)
            x += kHangarCardsTurn;
        s.card_x[std::size_t((cursor + k) % HangarScreen::kCards)] = x;
    }
}

void hangar_cursor_set(HangarScreen& s, std::int32_t cursor)
{
    s.previous_cursor = s.cursor;
    s.cursor = std::clamp(cursor, 0, HangarScreen::kCards - 1);
    s.slide_counter = 0;
    // Needs the new cursor but the old card_x, so a slide begun during another starts from where
    // the cards stand.
    s.slide_offset = hangar_slide_offset(s);
}

void hangar_help_line_set(Ui& ui, HangarScreen& s, std::int32_t mode, std::int32_t item)
{
    if (mode < 0 || mode > kHangarHelpKeep || item < 0 || item >= HangarScreen::kCards)
        return;
    std::string text;
    if (mode == kHangarHelpList && item == HangarScreen::kExitCard &&
        s.caller_state == state_number(StateId::kAreaSelect)) {
        text = text_string_by_key(ui, "str.17dbb8");
    } else if (mode == kHangarHelpList && item == HangarScreen::kExitCard &&
               s.caller_state == state_number(StateId::kKeepSv)) {
        text = text_string_by_key(ui, "str.17db28");
    } else {
        const std::vector<std::string> rows =
            ui_table_strings(ui, kHangarLayout, "hangar_list_lines", kHangarHelpBases[mode] + item, 1);
        if (!rows.empty())
            text = rows[0];
    }
    // A missing row still sets the line, with empty text.
    ui_help_line(ui, s.help_lines[std::size_t(item)], text);
}

void hangar_spec_machine_set(FrontEnd& front_end, std::int32_t garage)
{
    if (front_end.world == nullptr || garage < 0 || garage >= Garages::kBuilds)
        return;
    const Garages& garages = front_end.world->garages;
    const GarageBuild& build = garages.builds[std::size_t(garage)];
    SpecMachine& spec = front_end.spec_machine;
    build_resolve(spec.build, garages.owned, build);
    std::copy(build.name.begin(), build.name.end(), spec.name.begin());
    // Cleared first, so a build without a chip doesn't keep the previous machine's chip name.
    spec.chip_name.fill(-1);
    if (build.chip >= 0 && build.chip < kOwnedPartSlotCount) {
        const auto& name = garages.owned[std::size_t(build.chip)].name;
        std::copy(name.begin(), name.end(), spec.chip_name.begin());
    }
}

// Both checks come before any change, so a refusal leaves money and garages as they were. Money
// equal to the price is enough; garage 3 sets bit 3 of unlocked.
std::int32_t hangar_buy_garage(StoryProgress& story, Garages& garages, std::int32_t garage)
{
    if (garage < 0 || garage >= Garages::kBuilds)
        return -1;
    if (story.money < kHangarGaragePrice)
        return kHangarNoMoneyMessage;
    add_money(story, -kHangarGaragePrice);
    garages.unlocked |= 1u << garage;
    return kHangarBoughtMessage;
}
