/*
 * Lets joined seats choose a fight's area and draws that choice. The set-up places the cursor,
 * starts the entries' slide and hands over to the update, which gives the seats their turns in
 * order and then draws. pick_state leads from choosing through the opening question to a chosen
 * area, or through a closing question back to choosing, while the random entry skips the question.
 * Drawing changes state too: it settles shown_entry and change_tick once a cross fade ends, and an
 * accept on an entry waits for that, so skipping the draw would leave the choice stuck.
 */
#include "frontend/versus/vs_area_pick.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "frontend/area_select/area_select_memory.h"
#include "frontend/front_end.h"
#include "frontend/versus/vs_area_pick_rules.h"
#include "frontend/versus/vs_area_select_screen.h"
#include "frontend/versus/vs_entry_draw.h"
#include "pc/pads/pad_state.h"
#include "ui/layouts/layout_sprite.h"
#include "ui/layouts/ui_layout.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/ui_draw_helpers.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_fade.h"

namespace {

// The draw tests the question's states as the range kVsPickOpening to kVsPickChosen, so these
// numbers must stay in this order, with the random choice outside it.
constexpr std::int32_t kVsPickChoosing = 0;
constexpr std::int32_t kVsPickOpening = 1;
constexpr std::int32_t kVsPickQuestion = 2;
constexpr std::int32_t kVsPickClosing = 3;
constexpr std::int32_t kVsPickChosen = 4;
constexpr std::int32_t kVsPickRandomChosen = 5;
constexpr std::int32_t kVsPickOpenTime = 11;
constexpr float kVsPickQuestionLength = 12.0f;
constexpr int kVsPickFlags = 23;
constexpr std::int32_t kVsPickCueMove = 4;
constexpr std::int32_t kVsPickCueAccept = 5;
constexpr std::int32_t kVsPickCueRefuse = 8;
constexpr std::int32_t kVsPickCueSlide = 44;
constexpr float kVsEntryY = 371.0f;
constexpr std::int32_t kVsEntrySlideTicks = 24;
constexpr std::int32_t kVsCrossFadeTicks = 21;
constexpr std::int32_t kVsPreviewTicks = 4;
// Keys for vs_layout_value; the value of entry k lies 4 * k past the base, except for the
// pictures, which take 16 per entry, and the targets for many seats, which count from the first
// offered entry.
constexpr std::uint32_t kVsEntryStartX = 0x19EAC8;
constexpr std::uint32_t kVsEntryTargetX = 0x19EAE0;
constexpr std::uint32_t kVsEntryTargetXMany = 0x19EB04;
constexpr std::uint32_t kVsEntryLabel = 0x1FFC8C;
constexpr std::uint32_t kVsEntryMark = 0x1FFC74;
constexpr std::uint32_t kVsEntryPictures = 0x1FFCA8;
constexpr std::int32_t kVsRowPlate = 113;
constexpr std::int32_t kVsRowFirstAnswer = 114;
constexpr std::int32_t kVsRowSecondAnswer = 116;
constexpr std::int32_t kVsRowEndMark = 120;
constexpr float kVsEndMarkShift = 356.0f;
constexpr std::uint32_t kVsAnswerDim = 0xFF606060u;
constexpr std::int32_t kVsFrameTexture = 852;
constexpr float kVsFrameX = 21.0f;
constexpr float kVsFrameY = 97.0f;
constexpr float kVsPreviewX = 71.0f;
constexpr float kVsPreviewY = 115.0f;
constexpr std::int32_t kVsPreviewLayer = 3;
constexpr float kVsCaptionX = 41.0f;
constexpr float kVsCaptionY = 250.0f;
constexpr std::int32_t kVsCaptionLayer = 261;
constexpr std::int32_t kVsCaptionFadeLayer = 262;
constexpr float kVsPictureX = 316.0f;
constexpr float kVsPictureY = 111.0f;
constexpr std::int32_t kVsPictureLayer = 258;
constexpr std::int32_t kVsEntryLayer = 258;
constexpr std::int32_t kVsMarkLayer = 259;

VsAreaRandom vs_random(const VsEntry& vs)
{
    return vs.area_random != nullptr ? vs.area_random : std::rand;
}

std::int32_t vs_first(const VsEntry& vs)
{
    return vs_area_first_entry(vs_joined_count(vs));
}

float vs_pick_half_cadence(const Ui& ui)
{
    return float(ui.cadence / 2);
}

// An entry has four words: j 0 and 1 are the previews for variants 0 and 1, 2 is its caption and 3
// its picture. Entry 2 with j 3 reads 2 * 16 + 3 * 4 = 44 past the base.
std::int32_t vs_entry_texture(Ui& ui, std::int32_t entry, std::int32_t j)
{
    return std::int32_t(
        vs_layout_value(ui, kVsEntryPictures + 16u * std::uint32_t(entry) + 4u * std::uint32_t(j)));
}

// Where an offered entry is now on its slide in.
float vs_entry_x(const FrontEnd& front_end, Ui& ui, std::int32_t entry)
{
    const VsEntry& vs = front_end.vs;
    const std::int32_t first = vs_first(vs);
    const float start = float(vs.slide_list[std::size_t(entry)]);
    // With more than two seats the targets come from a second table that starts at the first
    // offered entry, so entry 3 reads its place 0.
    const float target = first == 0
                             ? vs_layout_value(ui, kVsEntryTargetX + 4u * std::uint32_t(entry))
                             : vs_layout_value(ui, kVsEntryTargetXMany + 4u * std::uint32_t(entry - first));
    const std::int32_t t = ui.tick - vs.slide_list[kVsAreaEntries];
    // The clamp holds an entry on its target once 24 ticks have passed. From 600 to 120 at tick 6,
    // f is 0.25 and x is 480.
    const float f = std::clamp(float(t) / float(kVsEntrySlideTicks), 0.0f, 1.0f);
    return start + (target - start) * f;
}

// Packs the offered entries from index 0 and leaves the rest empty, so callers add the first entry
// to an index to get the cursor. The places come from vs_entry_x, so the pointer hits an entry
// where it is drawn during the slide.
std::array<SpriteRect, kVsAreaEntries> vs_entry_rects(const FrontEnd& front_end, Ui& ui)
{
    std::array<SpriteRect, kVsAreaEntries> rects{};
    const std::int32_t first = vs_first(front_end.vs);
    for (std::int32_t k = first; k < kVsAreaEntries; ++k) {
        const auto texture = std::int32_t(vs_layout_value(ui, kVsEntryLabel + 4u * std::uint32_t(k)));
        rects[std::size_t(k - first)] =
            ui_sprite_rect(ui, texture, false, vs_entry_x(front_end, ui, k), kVsEntryY);
    }
    return rects;
}

// Indexed by variant. A row missing from the layout leaves its rectangle empty.
std::array<SpriteRect, 2> vs_answer_rects(Ui& ui)
{
    std::array<SpriteRect, 2> rects{};
    const std::int32_t rows[2] = {kVsRowFirstAnswer, kVsRowSecondAnswer};
    for (std::size_t i = 0; i < 2; ++i) {
        const LayoutSprite* row = vs_sprite_row(ui, rows[i]);
        if (row != nullptr)
            rects[i] = ui_sprite_rect(ui, row->sprite, (row->flags & kSpriteCentred) != 0, row->x, row->y);
    }
    return rects;
}

bool vs_pick_accept(FrontEnd& front_end, Ui& ui, std::int32_t seat, const SpriteRect* rect)
{
    return vs_seat_accept(front_end, ui, seat, rect);
}

// The question up: the answer moves, and accept or back decides for every seat.
bool vs_pick_question(FrontEnd& front_end, Ui& ui, std::int32_t seat,
                      const std::array<SpriteRect, 2>& answers)
{
    VsEntry& vs = front_end.vs;
    int variant = vs.variant;
    const bool pad_moved = pad_cursor_step(ui.pads[std::size_t(seat) + 1], &variant, 0, 2, kVsPickFlags) != 0;
    const std::int32_t item = vs_seat_pointer_item(front_end, ui, seat, answers);
    if (item >= 0)
        variant = item;
    // A pointer resting on the current answer may give an item update after update, so a real
    // change is needed to play the cue and restart the cross fade. old_variant is taken before the
    // overwrite because the draw fades from it.
    if ((pad_moved || item >= 0) && variant != vs.variant) {
        ui_play_sound(ui, 0, kVsPickCueMove);
        vs.old_variant = vs.variant;
        vs.variant = variant;
        vs.change_tick = ui.tick;
    }
    // Tested after the move, with the rectangle of the new answer, so one click on the other
    // answer can both move and accept.
    if (vs_pick_accept(front_end, ui, seat, &answers[std::size_t(vs.variant)])) {
        ui_play_sound(ui, 0, kVsPickCueAccept);
        // Entry 2 with variant 1 gives area 5.
        vs.picked_area = vs_area_of_entry(vs.area_cursor, vs.variant);
        vs.pick_state = kVsPickChosen;
        return true;
    }
    if (vs_seat_back(front_end, ui, seat)) {
        ui_play_sound(ui, 0, kVsPickCueRefuse);
        vs.pick_state = kVsPickClosing;
        vs.pick_time = 0;
        // Entries are shown by their first preview while choosing, so a question closed on the
        // second answer fades back to the first; on the first answer nothing has to change.
        if (vs.variant == 1) {
            vs.variant = 0;
            vs.old_variant = 1;
            vs.change_tick = ui.tick;
        }
        return true;
    }
    return false;
}

// Choosing an entry; an accept counts only once the pictures have caught up with the cursor.
bool vs_pick_entry(FrontEnd& front_end, Ui& ui, std::int32_t seat)
{
    VsEntry& vs = front_end.vs;
    const std::int32_t first = vs_first(vs);
    const std::array<SpriteRect, kVsAreaEntries> rects = vs_entry_rects(front_end, ui);
    const std::span<const SpriteRect> offered(rects.data(), std::size_t(kVsAreaEntries - first));
    int cursor = vs.area_cursor;
    const bool pad_moved = pad_cursor_step(ui.pads[std::size_t(seat) + 1], &cursor, first,
                                           kVsAreaEntries - first, kVsPickFlags) != 0;
    const std::int32_t item = vs_seat_pointer_item(front_end, ui, seat, offered);
    if (item >= 0)
        cursor = first + item;
    const std::int32_t before = vs.area_cursor;
    if ((pad_moved || item >= 0) && cursor != vs.area_cursor) {
        vs.area_cursor = cursor;
        ui_play_sound(ui, 0, kVsPickCueMove);
    }
    bool decided = false;
    if (vs_pick_accept(front_end, ui, seat, &rects[std::size_t(vs.area_cursor - first)])) {
        decided = true;
        // An accept while the pictures still change is used up without effect. A click on another
        // entry moves the cursor first, shown_entry then lags behind, and so that click just
        // selects.
        if (vs.shown_entry == vs.area_cursor && vs.change_tick == -1) {
            ui_play_sound(ui, 0, kVsPickCueAccept);
            if (vs.area_cursor == kVsAreaBackEntry) {
                ui_begin_fade(ui, 0, vs_pick_half_cadence(ui));
                vs_set_step(vs, kVsStepBackToMachines);
            } else if (vs.area_cursor == kVsAreaRandomEntry) {
                // No question for this entry: the area is drawn here and the update hands it over
                // at once.
                vs.pick_state = kVsPickRandomChosen;
                vs.picked_area = vs_area_random_pick(vs_joined_count(vs), vs_random(vs));
            } else {
                vs.pick_state = kVsPickOpening;
                vs.pick_time = 0;
                vs.variant = 0;
                vs.old_variant = 1;
            }
        }
    } else if (vs_seat_back(front_end, ui, seat)) {
        decided = true;
        // Back leads to the back entry and needs an accept there; pressed again on that entry it
        // plays the cue and changes nothing.
        vs.area_cursor = kVsAreaBackEntry;
        ui_play_sound(ui, 0, kVsPickCueMove);
    }
    // Catches both ways the cursor can change. shown_entry keeps the last settled entry, so a move
    // during a cross fade starts a new one from that entry.
    if (vs.area_cursor != before)
        vs.change_tick = ui.tick;
    return decided;
}

void vs_row_draw(Ui& ui, std::int32_t n, std::uint32_t colour, float alpha)
{
    const LayoutSprite* row = vs_sprite_row(ui, n);
    if (row == nullptr)
        return;
    LayoutSprite copy = *row;
    copy.color = colour;
    copy.z = alpha;
    ui_draw_layout_sprite(ui, copy);
}

void vs_pictures_draw(FrontEnd& front_end, Ui& ui, std::int32_t entry, float alpha,
                      std::int32_t caption_layer)
{
    (void)front_end;
    ui_draw_sprite_at(ui, vs_entry_texture(ui, entry, 2), caption_layer, 0xFFFFFFFFu, 0, kVsCaptionX,
                      kVsCaptionY, alpha);
    ui_draw_sprite_at(ui, vs_entry_texture(ui, entry, 3), kVsPictureLayer, 0xFFFFFFFFu, 0, kVsPictureX,
                      kVsPictureY, alpha);
}

std::int32_t vs_preview_texture(FrontEnd& front_end, Ui& ui, std::int32_t entry, std::int32_t variant)
{
    // The random entry shows no fixed preview: random_preview, an area number that the draw keeps
    // changing, picks the word to show.
    if (entry == kVsAreaRandomEntry)
        return area_select_word(area_select_memory(front_end.job_map.memory, ui),
                                front_end.vs.random_preview);
    return vs_entry_texture(ui, entry, variant);
}

} // namespace

void vs_area_select_screen_step7(FrontEnd& front_end, Ui& ui)
{
    VsEntry& vs = front_end.vs;
    // Places are set for entries that are not offered too; the slot after the last entry keeps the
    // start tick, so slide_list needs one more place than there are entries.
    for (std::int32_t k = 0; k < kVsAreaEntries; ++k)
        vs.slide_list[std::size_t(k)] =
            std::int32_t(vs_layout_value(ui, kVsEntryStartX + 4u * std::uint32_t(k)));
    vs.slide_list[kVsAreaEntries] = ui.tick;
}

void vs_area_pick_set_up(FrontEnd& front_end, Ui& ui)
{
    VsEntry& vs = front_end.vs;
    vs.area_cursor = vs_first(vs);
    // With shown_entry on the cursor and change_tick at -1 the pictures count as settled, so the
    // first entry can be accepted at once.
    vs.shown_entry = vs.area_cursor;
    vs.pick_state = kVsPickChoosing;
    vs.pick_time = 0;
    vs.variant = 0;
    vs.old_variant = 0;
    vs.change_tick = -1;
    vs_area_select_screen_step7(front_end, ui);
    ui_fade_second_half(ui, vs_pick_half_cadence(ui));
    vs_set_step(vs, kVsStepAreaPick);
}

void vs_area_pick_update(FrontEnd& front_end, Ui& ui)
{
    VsEntry& vs = front_end.vs;
    const std::array<SpriteRect, 2> answers = vs_answer_rects(ui);
    for (std::int32_t seat = 0; seat < kVsSeats; ++seat) {
        if (!vs_seat_acts(front_end, seat))
            continue;
        bool decided = false;
        switch (vs.pick_state) {
        case kVsPickOpening:
            // Counted once for each acting seat, so one seat finishes the opening in 12 updates
            // and two in 6.
            if (++vs.pick_time > kVsPickOpenTime)
                vs.pick_state = kVsPickQuestion;
            break;
        case kVsPickClosing:
            if (++vs.pick_time > kVsPickOpenTime) {
                vs.pick_state = kVsPickChoosing;
                vs.variant = 0;
                vs.old_variant = 0;
            }
            break;
        case kVsPickQuestion:
            decided = vs_pick_question(front_end, ui, seat, answers);
            break;
        case kVsPickChoosing:
            decided = vs_pick_entry(front_end, ui, seat);
            break;
        default:
            break;
        }
        // One decision ends the round: a later seat would otherwise act in this same update on the
        // state that decision just set.
        if (decided)
            break;
    }
    vs_area_select_draw(front_end, ui);
    // Starts the fade once: the new step ends these calls, and the drawing goes on from
    // kVsStepToFight.
    if (vs.vs_step == kVsStepAreaPick &&
        (vs.pick_state == kVsPickChosen || vs.pick_state == kVsPickRandomChosen)) {
        vs.area = vs.picked_area;
        ui_begin_fade(ui, 0, vs_pick_half_cadence(ui));
        vs_set_step(vs, kVsStepToFight);
    }
}

void vs_area_select_draw(FrontEnd& front_end, Ui& ui)
{
    VsEntry& vs = front_end.vs;
    const std::int32_t players = vs_joined_count(vs);
    const std::int32_t first = vs_first(vs);
    if (const LayoutTable* table = ui_find_table(ui, "vs_mode", "vs_area_select_sprites"))
        ui_draw_layout_sprites(ui, table->sprites);
    ui_draw_text_box(ui, vs.help_boxes[2], kVsTextWhite, 263);
    ui_draw_sprite_at(ui, kVsFrameTexture, 257, 0xFFFFFFFFu, 0, kVsFrameX, kVsFrameY, 1.0f);

    if (vs.area_cursor == kVsAreaRandomEntry && ui.tick % kVsPreviewTicks == 0)
        vs.random_preview = vs_area_next_preview(players, vs.random_preview, vs_random(vs));
    const std::int32_t preview = vs_preview_texture(front_end, ui, vs.area_cursor, vs.variant);
    bool fading = false;
    // change_tick is -1 when nothing is changing. A change of answer keeps the same entry, so
    // there just the preview's variant differs between old and new.
    if (vs.change_tick != -1) {
        const std::int32_t old = vs_preview_texture(front_end, ui, vs.shown_entry, vs.old_variant);
        const AreaSelectMemory& memory = area_select_memory(front_end.job_map.memory, ui);
        fading = ui_draw_tab_animation(ui, memory, preview, old, vs.change_tick, kVsPreviewX, kVsPreviewY,
                                       kVsPreviewLayer, 0.0f);
        if (fading) {
            // 7 ticks into the change, the new captions are at 7 / 21, a third, and the old ones
            // at two thirds.
            const float a = std::min(1.0f, float(ui.tick - vs.change_tick) / float(kVsCrossFadeTicks));
            vs_pictures_draw(front_end, ui, vs.area_cursor, a, kVsCaptionFadeLayer);
            vs_pictures_draw(front_end, ui, vs.shown_entry, 1.0f - a, kVsCaptionFadeLayer);
        } else {
            vs.change_tick = -1;
            vs.shown_entry = vs.area_cursor;
        }
    }
    // Not an else: when the cross fade ends in this call, the settled pictures are still drawn, so
    // no update goes without them.
    if (!fading) {
        ui_draw_sprite_at(ui, preview, kVsPreviewLayer, 0xFFFFFFFFu, 0, kVsPreviewX, kVsPreviewY, 1.0f);
        vs_pictures_draw(front_end, ui, vs.area_cursor, 1.0f, kVsCaptionLayer);
    }

    // The slide's cue on the first update after its start: the set-up that starts it draws nothing.
    if (ui.tick - vs.slide_list[kVsAreaEntries] == 60 / std::max(ui.cadence, 1))
        ui_play_sound(ui, 0, kVsPickCueSlide);
    for (std::int32_t k = first; k < kVsAreaEntries; ++k) {
        const auto texture = std::int32_t(vs_layout_value(ui, kVsEntryLabel + 4u * std::uint32_t(k)));
        ui_draw_sprite_at(ui, texture, kVsEntryLayer, 0xFFFFFFFFu, 0, vs_entry_x(front_end, ui, k), kVsEntryY,
                          1.0f);
    }
    const auto mark = std::int32_t(vs_layout_value(ui, kVsEntryMark + 4u * std::uint32_t(vs.area_cursor)));
    ui_draw_sprite_at(ui, mark, kVsMarkLayer, 0xFFFFFFFFu, kSpritePulseHigh,
                      vs_entry_x(front_end, ui, vs.area_cursor), kVsEntryY, 1.0f);
    if (const LayoutSprite* end = vs_sprite_row(ui, kVsRowEndMark)) {
        LayoutSprite copy = *end;
        copy.x = vs_entry_x(front_end, ui, kVsAreaBackEntry) - kVsEndMarkShift;
        ui_draw_layout_sprite(ui, copy);
    }

    if (vs.pick_state >= kVsPickOpening && vs.pick_state <= kVsPickChosen) {
        float q = 1.0f;
        // At pick_time 3 the opening answers have alpha 0.25 and closing ones 0.75; the question
        // and the chosen state keep 1.
        if (vs.pick_state == kVsPickOpening)
            q = float(vs.pick_time) / kVsPickQuestionLength;
        else if (vs.pick_state == kVsPickClosing)
            q = 1.0f - float(vs.pick_time) / kVsPickQuestionLength;
        vs_row_draw(ui, kVsRowPlate, 0xFFFFFFFFu, 1.0f);
        const std::uint32_t pulse = vs_area_pulse_colour(std::uint32_t(ui.tick));
        vs_row_draw(ui, kVsRowFirstAnswer, vs.variant == 0 ? pulse : kVsAnswerDim, q);
        vs_row_draw(ui, kVsRowSecondAnswer, vs.variant == 1 ? pulse : kVsAnswerDim, q);
    }
}
