/*
 * Draws the song shop: the common backdrop with its rank list, tabs and sliding panel, then the
 * picks grid, a chart page, the message box or the listening view on top. Places, colours and
 * pictures come from rows of the "sonic_amp" layout, which are copied and adjusted before they are
 * drawn. Several of these functions also advance the animation they show, such as the panel's
 * slide, the grid's fade and the hints' blink. Each should therefore run once per update, or its
 * animation changes speed. The grids wait for the panel to reach slide 0 before their fade starts.
 */
#include <algorithm>
#include <cmath>

#include "frontend/front_end.h"
#include "frontend/message_texts.h"
#include "frontend/shops/sonic_amp_screen.h"
#include "music/songs.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_numbers.h"
#include "ui/sprites/ui_draw_helpers.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/text/ui_text.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/ui.h"
#include "ui/ui_cadence.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_number_boxes.h"
#include "world/world.h"

namespace {

constexpr const char* kAmpDrawLayout = "sonic_amp";
// Start of a run of text entries four bytes apart, three lines for each message.
constexpr std::uint32_t kAmpMessageLines = 0x1DE1C0;
constexpr std::int32_t kAmpBoxLayer = 265;
constexpr std::int32_t kAmpCueTabs = 44;
constexpr std::uint32_t kAmpRankCurrent = 0xFFFFF05Au;
constexpr std::uint32_t kAmpRankOther = 0xFF5AFAC8u;
constexpr std::uint32_t kAmpPulse = 0x2000u;
constexpr std::int32_t kAmpPanelTexture = 2417;

const Song* amp_song_at(const FrontEnd& front_end, std::int32_t index)
{
    return song_by_index(front_end.jukebox, index);
}

// An index outside the song states, such as the -1 of an empty pick, reads as 0 and so gets no
// mark.
std::uint8_t amp_song_state(const FrontEnd& front_end, std::int32_t index)
{
    if (front_end.world == nullptr || index < 0 || index >= StoryProgress::kSongs)
        return 0;
    return front_end.world->story.songs[std::size_t(index)];
}

// Hands out a copy, so callers can change its picture, colour or flags without touching the layout
// table. A missing row or a negative sprite gives false and leaves out as it was.
bool amp_row_of(Ui& ui, std::string_view table, std::int32_t n, LayoutSprite& out)
{
    const LayoutSprite* row = ui_table_row(ui, kAmpDrawLayout, table, n);
    if (row == nullptr || row->sprite < 0)
        return false;
    out = *row;
    return true;
}

void amp_draw_row(Ui& ui, std::string_view table, std::int32_t n, float dx = 0.0f, float dy = 0.0f)
{
    LayoutSprite row;
    if (amp_row_of(ui, table, n, row))
        ui_draw_layout_sprite_offset(ui, dx, dy, row);
}

// A row drawn with another picture in its place; none for a picture below 0.
void amp_draw_row_with(Ui& ui, std::string_view table, std::int32_t n, std::int32_t sprite, float dx = 0.0f,
                       float dy = 0.0f)
{
    LayoutSprite row;
    if (sprite < 0 || !amp_row_of(ui, table, n, row))
        return;
    row.sprite = sprite;
    ui_draw_layout_sprite_offset(ui, dx, dy, row);
}

// A row where it stands, at full alpha and with none of its flags (no pulse).
void amp_draw_row_plain(Ui& ui, std::string_view table, std::int32_t n)
{
    LayoutSprite row;
    if (!amp_row_of(ui, table, n, row))
        return;
    row.z = 1.0f;
    row.flags = 0;
    ui_draw_layout_sprite(ui, row);
}

void amp_draw_list(Ui& ui, std::string_view table, std::int32_t first)
{
    ui_draw_layout_sprites(ui, ui_table_rows(ui, kAmpDrawLayout, table, first));
}

void amp_draw_boxes(FrontEnd& front_end, Ui& ui, std::int32_t layer)
{
    if (front_end.world == nullptr)
        return;
    ui_draw_day_box(ui, *front_end.world, layer);
    ui_draw_money_box(ui, *front_end.world, layer);
}

// Fades in over the first 15 updates and out over the last 15. With an end of 660, time 3 gives
// 0.2 and time 654 gives 0.4.
float amp_rank_alpha(std::int32_t time, std::int32_t end)
{
    if (time < 15)
        return float(time) / 15.0f;
    if (time > end - 15)
        return std::max(0.0f, float(end - time) / 15.0f);
    return 1.0f;
}

// Draws the panel with a trail of fainter copies at earlier slide positions. Slide 0 is its
// resting place and q is fully away, where it is largest and centred on 320, 240.
void amp_draw_panel(Ui& ui, const SonicAmpScreen& s, std::int32_t q)
{
    const std::int32_t slide = std::clamp(s.panel_slide, 0, q);
    const float half = float(q) / 2.0f;
    const float f = float(slide);
    // The trail is longest halfway and shrinks to one copy at both ends. With q at 16, slides 4, 8
    // and 12 give 5, 10 and 5 copies; the clamp keeps one at slides 0 and 16.
    const std::int32_t count =
        std::clamp(f < half ? std::int32_t(20.0f * f / float(q))
                            : std::int32_t(10.0f * (1.0f - 2.0f * (f - half) / float(q))),
                   1, 10);
    float alpha = 1.0f;
    for (std::int32_t i = 0; i < count && slide - i >= 0; ++i) {
        const float k = float(slide - i) / float(q);
        TextureAt at;
        at.texture = kAmpPanelTexture;
        at.x = 181.0f + k * 139.0f;
        at.y = 137.0f + k * 103.0f;
        at.alpha = alpha;
        at.flags = 8;
        // The panel gets blend 3 only when at rest and not about to leave; while moving, each
        // older copy gets a blend one lower than the copy before it.
        at.blend = (slide - i == 0 && s.panel_away == 0) ? 3 : 261 - i;
        ui_draw_texture_at(ui, 1.0f + k * 0.703125f, 1.0f + k * 0.6964286f, at);
        alpha *= 0.7f;
    }
}

// Places the tab bar from tab_intro alone, so the same count gives the same picture. At a cadence
// of 60 the bar starts at update 6 and each tab follows 12 updates after the one before.
void amp_draw_tabs(Ui& ui, SonicAmpScreen& s)
{
    const std::int32_t c = ui.cadence;
    const std::int32_t n = s.tab_intro;
    const std::int32_t start = std::int32_t(0.1 * c);
    const std::int32_t slide = ui_cadence_span(c, 0.4);
    const std::int32_t gap = std::int32_t(0.2 * c);
    if (n < start)
        return;
    // The intro count rises by one per update in the tab step, so this equality plays the cue
    // once; the step test keeps it silent when other steps draw the tabs.
    if (n == start && s.step == kSonicAmpTabs)
        ui_play_sound(ui, 0, kAmpCueTabs);
    const float in = std::min(1.0f, float(n - start) / float(slide));
    // The two backdrop pieces come in from opposite sides, the first from the right and the second
    // from the left.
    amp_draw_row(ui, "sonic_amp_tabs_sprites", 0, (1.0f - in) * 640.0f, 0.0f);
    amp_draw_row(ui, "sonic_amp_tabs_sprites", 1, -(1.0f - in) * 640.0f, 0.0f);
    for (std::int32_t i = 0; i < 5; ++i) {
        const std::int32_t row = 10 - i; // row 10 first
        const float t = std::clamp(float(n - start - i * gap) / float(slide), 0.0f, 1.0f);
        const float dx = -(1.0f - t) * 640.0f;
        if (t > 0.0f)
            amp_draw_row(ui, "sonic_amp_sprites", row, dx, 0.0f);
        // The open tab's highlight holds still once the tab menu has handed over.
        if (row - 6 == s.tab && s.step == kSonicAmpTabs)
            amp_draw_row(ui, "sonic_amp_sprites", 12 + s.tab, dx, 0.0f);
        else if (row - 6 == s.tab)
            amp_draw_row_plain(ui, "sonic_amp_sprites", 12 + s.tab);
    }
}

// Draws one grid cell: the mark first when the song's state is not 0, then the song's chart
// picture over it. An index without a song draws no picture.
void amp_draw_cell_song(FrontEnd& front_end, Ui& ui, std::string_view places, std::string_view marks,
                        std::int32_t mark_row, std::int32_t i, std::int32_t index, float dy)
{
    const Song* song = amp_song_at(front_end, index);
    if (amp_song_state(front_end, index) != 0) {
        LayoutSprite place;
        LayoutSprite mark;
        // The mark has one row for all cells, so the difference between the cell's place and the
        // mark's own place moves it onto this cell.
        if (amp_row_of(ui, places, i, place) && amp_row_of(ui, marks, mark_row, mark))
            amp_draw_row_with(ui, marks, mark_row, mark.sprite, place.x - mark.x, place.y - mark.y + dy);
    }
    if (song != nullptr)
        amp_draw_row_with(ui, places, i, song->chart_sprite, 0.0f, dy);
}

void amp_draw_stretched_backdrop(Ui& ui, const SonicAmpScreen& s)
{
    // One narrow picture is stretched 80 times in width, and its alpha follows grid_fade up to
    // half a second's worth of updates.
    LayoutSprite row;
    if (!amp_row_of(ui, "sonic_amp_sprites_4", 8, row))
        return;
    TextureAt at;
    at.texture = row.sprite;
    at.x = row.x;
    at.y = row.y;
    at.blend = row.blend;
    at.colour = row.color;
    at.alpha = float(s.grid_fade) / float(ui_cadence_span(ui.cadence, 0.5));
    ui_draw_texture_at(ui, 80.0f, 1.0f, at);
}

} // namespace

void sonic_amp_screen_draw(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s)
{
    const std::int32_t c = ui.cadence;
    const std::int32_t q = ui_cadence_span(c, 0.25);
    amp_draw_boxes(front_end, ui, kAmpBoxLayer);
    amp_draw_list(ui, "sonic_amp_sprites", 0);
    // Clamped because it indexes the picks just below.
    const std::int32_t rank = std::clamp(s.rank_shown, 0, SonicAmpScreen::kPicks - 1);
    if (const Song* song = amp_song_at(front_end, s.picks[std::size_t(rank)])) {
        LayoutSprite row;
        if (song->jacket_sprite >= 0 && amp_row_of(ui, "sonic_amp_sprites_2", 1, row)) {
            TextureAt at;
            at.texture = song->jacket_sprite;
            at.x = row.x;
            at.y = row.y;
            at.blend = row.blend;
            at.colour = row.color;
            at.alpha = amp_rank_alpha(s.rank_time, 11 * c);
            ui_draw_texture_at(ui, 1.23f, 1.23f, at);
        }
    }
    amp_draw_row(ui, "sonic_amp_sprites_2", 2);
    amp_draw_row(ui, "sonic_amp_sprites_2", 3);
    // The two pictures swap every ten ticks.
    amp_draw_row_with(ui, "sonic_amp_sprites_2", 0, ui.tick % 20 > 9 ? 2446 : 2445);
    const std::int32_t strip = ui_cadence_span(c, 5.0);
    // The strip moves down by up to 153 pixels and jumps back; halfway through its cycle the
    // offset is 77.
    amp_draw_row(ui, "sonic_amp_sprites_2", 4, 0.0f, float((ui.tick % strip) * 154 / strip));
    // The rank shown counts down, so the rows from it to the last are those already presented in
    // this round. The current one pulses in its own colour.
    for (std::int32_t i = rank; i < SonicAmpScreen::kPicks; ++i) {
        LayoutSprite row;
        if (!amp_row_of(ui, "sonic_amp_sprites_2", 6 + i, row))
            continue;
        row.color = i == rank ? kAmpRankCurrent : kAmpRankOther;
        row.flags = i == rank ? kAmpPulse : 0u;
        ui_draw_layout_sprite(ui, row);
    }
    amp_draw_panel(ui, s, q);
    // The slide moves one step per draw, after the panel was drawn, and stops at 0 or q. A step
    // that must hold the panel away has to set panel_slide again before each draw.
    if (s.panel_away != 0)
        s.panel_slide = std::min(q, s.panel_slide + 1);
    else
        s.panel_slide = std::max(0, s.panel_slide - 1);
    amp_draw_tabs(ui, s);
}

void sonic_amp_texts_draw(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s)
{
    (void)front_end;
    ui_draw_text_box(ui, s.banner_line, 0xFFFFFFFFu, 258);
    if (s.tab == SonicAmpScreen::kExitTab)
        return;
    const std::int32_t q = ui_cadence_span(ui.cadence, 0.25);
    // The rank line fades as the panel moves away. With q at 15, slide 13 leaves alpha 34, while
    // slide 14 leaves 17, which the cut below turns to 0.
    std::int32_t alpha = 255 - s.panel_slide * 255 / q;
    if (alpha < 20)
        alpha = 0;
    ui_draw_text_box(ui, s.rank_line, (std::uint32_t(alpha) << 24) | 0xFFFFFFu, 258);
}

void sonic_amp_hints_draw(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s)
{
    (void)front_end;
    const std::int32_t c = ui.cadence;
    // The added 1 keeps the cycle above zero for the remainder and the division below.
    const std::int32_t cycle = ui_cadence_span(c, 0.5) + 1;
    s.hint_arrow = (s.hint_arrow + 1) % cycle;
    const float t = float(s.hint_arrow) / float(cycle);
    // The three arrows sink by up to 8 pixels while growing opaque, then start again from the top.
    for (const float x : {136.0f, 211.0f, 286.0f})
        ui_draw_sprite_at(ui, 2429, 258, 0xFFFFFFFFu, 0, x, 332.0f + 8.0f * t, t);
    const std::int32_t shown = std::max(1, std::int32_t(0.3 * c));
    const std::int32_t blink = std::max(1, c);
    // One period is a fade out, a hidden pause, a fade in and a fully shown pause. At a cadence of
    // 60 these take 60, 18, 60 and 18 updates, 156 in all.
    const std::int32_t period = 2 * blink + 2 * shown;
    s.hint_blink = (s.hint_blink + 1) % period;
    const std::int32_t b = s.hint_blink;
    float alpha = 0.0f;
    if (b < blink)
        alpha = 1.0f - float(b) / float(blink);
    else if (b < blink + shown)
        alpha = 0.0f;
    else if (b < 2 * blink + shown)
        alpha = float(b - blink - shown) / float(blink);
    else
        alpha = 1.0f;
    ui_draw_sprite_at(ui, 2441, 258, 0xFFFFFFFFu, 0, 104.0f, 310.0f, alpha);
}

void sonic_amp_picks_draw(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s)
{
    amp_draw_row(ui, "sonic_amp_sprites_2", 17);
    // The grid's backdrop starts fading in once the panel has come to rest; grid_fade is set to 0
    // when a tab is opened.
    if (s.panel_slide == 0) {
        s.grid_fade = std::min(ui_cadence_span(ui.cadence, 0.5), s.grid_fade + 1);
        amp_draw_stretched_backdrop(ui, s);
    }
    if (s.browsing != 0)
        amp_draw_list(ui, "sonic_amp_sprites_5", 0);
    amp_draw_list(ui, "sonic_amp_picks_sprites_2", 0);
    for (std::int32_t i = 0; i < SonicAmpScreen::kPicks; ++i) {
        // The cursor picture stands one cell further right than on a chart, because this grid is
        // five cells wide instead of six.
        if (s.browsing != 0 && i == s.column + 5 * s.row)
            amp_draw_row(ui, "sonic_amp_sprites_5", 3, float(80 * s.column + 80), float(79 * s.row));
        amp_draw_cell_song(front_end, ui, "sonic_amp_picks_sprites", "sonic_amp_picks_sprites_2", 11, i,
                           s.picks[std::size_t(i)], 0.0f);
    }
    // With browsing at 0 the message box has the input, so it is drawn last, above the cells.
    if (s.browsing == 0)
        sonic_amp_message_draw(front_end, ui, s);
}

void sonic_amp_chart_draw(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s)
{
    const std::int32_t half = ui_cadence_span(ui.cadence, 0.5);
    if (s.browsing != 0)
        amp_draw_list(ui, "sonic_amp_sprites_5", 0);
    // The page plate slides in from 200 pixels to the right, in step with the backdrop's fade.
    amp_draw_row(ui, "sonic_amp_sprites_5", 5, (1.0f - float(s.grid_fade) / float(half)) * 200.0f, 0.0f);
    // The page numbers wait for a fade-in completed before this update.
    if (s.grid_fade >= half) {
        ui_draw_number_field(ui, 0, s.page + 1, 551, 169, 265, float(s.page + 1), 0xFFFFFFFFu, 1, 0, 1, 0);
        ui_draw_sprite_at(ui, 3750, 265, 0xFFFFFFFFu, 0, 561.0f, 169.0f, 1.0f);
        const std::int32_t pages = sonic_amp_chart_pages(s.chart);
        ui_draw_number_field(ui, 0, pages, 576, 169, 265, float(pages), 0xFFFFFFFFu, 1, 0, 1, 0);
    }
    if (s.panel_slide == 0) {
        s.grid_fade = std::min(half, s.grid_fade + 1);
        amp_draw_stretched_backdrop(ui, s);
    }
    // The single row of a short page is lowered by 39 pixels, about half a row; amp_cell_rect
    // applies the same shift so the pointer meets the drawn cells.
    const bool short_page = sonic_amp_short_page(s);
    const float dy = short_page ? 39.0f : 0.0f;
    const std::int32_t cells = short_page ? 6 : 12;
    for (std::int32_t i = 0; i < cells; ++i) {
        amp_draw_row(ui, "sonic_amp_chart_sprites_2", i, 0.0f, dy);
        if (s.browsing != 0 && i == s.column + 6 * s.row)
            amp_draw_row(ui, "sonic_amp_sprites_5", 3, float(80 * s.column), float(79 * s.row) + dy);
        // Songs are numbered 24 to a chart and 12 to a page: chart 1, page 1, cell 3 is song 39.
        amp_draw_cell_song(front_end, ui, "sonic_amp_chart_sprites", "sonic_amp_picks_sprites_2", 11, i,
                           24 * s.chart + 12 * s.page + i, dy);
    }
    if (s.browsing == 0)
        sonic_amp_message_draw(front_end, ui, s);
    // Each arrow has an unlit and a lit row; the lit one shows while its light count runs after a
    // page turn.
    amp_draw_row(ui, "sonic_amp_chart_sprites_3", s.left_light > 0 ? 1 : 0);
    amp_draw_row(ui, "sonic_amp_chart_sprites_3", s.right_light > 0 ? 3 : 2);
}

void sonic_amp_message_draw(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s)
{
    (void)front_end;
    // The chosen button's highlight is drawn before the button, so it lies beneath it.
    for (std::int32_t i = 0; i < 3; ++i) {
        if (i == s.box_choice)
            amp_draw_row(ui, "sonic_amp_sprites_3", i + 4);
        amp_draw_row(ui, "sonic_amp_sprites_3", i);
    }
    amp_draw_row(ui, "sonic_amp_chart_rows_sprites", 0);
    amp_draw_list(ui, "sonic_amp_sprites_5", 7);
    // The clamp keeps the text entry below within the four messages.
    const std::int32_t message = std::clamp(s.message, 0, 3);
    amp_draw_row(ui, "sonic_amp_chart_rows_sprites", message == 1 ? 3 : 1);
    for (std::int32_t line = 0; line < 3; ++line) {
        const std::uint32_t id = kAmpMessageLines + 4u * std::uint32_t(3 * message + line);
        const std::vector<std::int16_t> codes = ui_text_codes_ended(ui, read_text_strings(ui, id));
        ui_draw_text(ui, codes, 139, 212 + 20 * line, 264 - 257, 18, 18, 0xFFFFFFFFu, 30, 0);
    }
}

// Draws the listening view in place of the common backdrop. Without a song the frame and the day
// and money boxes still appear, but the song's pictures and the banner line are left out.
void sonic_amp_listen_draw(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s)
{
    const Song* song = amp_song_at(front_end, s.listen_song);
    if (song != nullptr)
        amp_draw_list(ui, "sonic_amp_sprites_4", 12);
    for (std::int32_t i = 0; i < 4; ++i)
        amp_draw_row(ui, "sonic_amp_sprites_4", i);
    if (song != nullptr) {
        amp_draw_row_with(ui, "sonic_amp_sprites_4", 4, song->listen_sprite_a);
        amp_draw_row_with(ui, "sonic_amp_sprites_4", 5, song->listen_sprite_b);
    }
    amp_draw_row(ui, "sonic_amp_sprites_4", 6);
    amp_draw_boxes(front_end, ui, kAmpBoxLayer);
    if (song == nullptr)
        return;
    amp_draw_row_with(ui, "sonic_amp_sprites_4", 10, song->jacket_sprite);
    ui_draw_text_box(ui, s.banner_line, 0xFFFFFFFFu, 258);
}
