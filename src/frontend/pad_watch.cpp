/*
 * Remembers which pad plays and, when that pad disappears on a screen that allows it, covers the
 * menus with a box and pauses the sound. The PadWatch inside FrontEnd carries the state from
 * update to update: pad_missing_find_seat picks the pad, front_end_pad_watch compares it with the
 * connected pads and opens or closes the box, and the show functions fill and draw it. Detection
 * runs before the open or close decision, so a pad that returns closes the box in the same update,
 * unless the developer switch asked for it.
 */
#include "frontend/pad_watch.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "audio/audio_cue_calls.h"
#include "audio/music_streams.h"
#include "frontend/front_end.h"
#include "frontend/text_strings.h"
#include "pc/pads/pad_state.h"
#include "pc/seats/seat_table.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/text/ui_text.h"
#include "ui/text/ui_text_blocks.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "world/world.h"

namespace {

// Also bounds the index into the story's songs, since pw_mark_songs counts up to the capped
// number.
constexpr std::int32_t kPwSongLimit = 78;
constexpr std::uint8_t kPwSongBought = 1;
constexpr std::int32_t kPwBoxCue = 13;
constexpr int kPwPauseMode = 0;
constexpr int kPwResumeMode = 1;
constexpr std::int32_t kPwStates = 161;
constexpr std::size_t kPwMessageLine = 2;
constexpr std::size_t kPwSpaceLine = 3;
constexpr std::size_t kPwPauseLine = 4;
constexpr const char* kPwIdeographicSpace = "\xE3\x80\x80";

// strtol in base 10; false when no digit was read.
bool pw_read_number(const char* text, long& out)
{
    if (text == nullptr)
        return false;
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end != text;
}

bool pw_connected(const std::vector<std::int32_t>& ids, std::int32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void pw_sound(Ui& ui, int mode)
{
    if (ui.audio == nullptr)
        return;
    music_pause(*ui.audio, mode);
    audio_pause_groups(*ui.audio, mode);
}

// The screen below sees no input this update.
void pw_swallow(Ui& ui)
{
    ui_clear_presses(ui);
    pad_state_clear(ui.pads[0]);
    ui.pointer.right_clicked = false;
}

// With no watched id pw_detect reports no loss, so a box the player dismissed stays away until
// pad_missing_find_seat picks a pad again.
void pw_forget(PadWatch& watch)
{
    watch.watched = -1;
    watch.lost = false;
}

void pw_close(Ui& ui, PadWatch& watch)
{
    watch.requested = false;
    watch.active = false;
    pw_sound(ui, kPwResumeMode);
    ui_play_sound(ui, 0, kPwBoxCue);
    pad_state_clear(ui.pads[0]);
}

// The first update without the watched pad records who is still connected; later updates look for
// an id outside that record. Example: pad 3 is watched and {3, 5} are connected. When 3 goes,
// known becomes {5}, and 5 does not take over because it was already there. When 7 appears, it
// becomes the watched pad and the loss ends.
void pw_detect(FrontEnd& front_end)
{
    PadWatch& watch = front_end.pad_watch;
    const std::vector<std::int32_t>& connected = front_end.seats->connected_pads;
    if (watch.watched < 0 || pw_connected(connected, watch.watched)) {
        watch.lost = false;
    } else if (!watch.lost) {
        watch.lost = true;
        watch.known = connected;
    } else {
        for (std::int32_t id : connected) {
            if (!pw_connected(watch.known, id)) {
                watch.watched = id;
                watch.lost = false;
                break;
            }
        }
    }
}

void pw_mark_songs(FrontEnd& front_end)
{
    PadWatch& watch = front_end.pad_watch;
    if (watch.songs_done)
        return;
    watch.songs_done = true;
    const std::int32_t count = dev_songs_count(std::getenv("GRAVELSTORM_DEV_SONGS"));
    if (front_end.world == nullptr)
        return;
    for (std::int32_t i = 0; i < count; ++i)
        front_end.world->story.songs[i] = kPwSongBought;
}

// Encodes U+FF11 plus n as three UTF-8 bytes, so the zero-based seat shows as a one-based digit:
// seat 0 gives EF BC 91, the full-width 1.
std::string pw_fullwidth_digit(std::int32_t n)
{
    const std::uint32_t code = 0xFF11u + std::uint32_t(n);
    std::string out;
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
    return out;
}

std::int32_t pw_lowest_seat(std::uint32_t bits)
{
    for (std::int32_t seat = 0; seat < 3; ++seat) {
        if ((bits & (1u << seat)) != 0)
            return seat;
    }
    // Reached when none of the lowest three bits is set: a higher bit means seat 3, and no bits at
    // all fall back to seat 0. Bits 0110 would have returned 1 above.
    return bits != 0 ? 3 : 0;
}

void pw_show(FrontEnd& front_end, Ui& ui, bool pause)
{
    PadWatch& watch = front_end.pad_watch;
    pad_missing_box_build(front_end, ui, watch.box, pause);
    // A gap in the update count means the box was not drawn last update, so it is hidden before
    // this draw. After a draw at 100, update 101 carries on and update 105 starts over.
    if (front_end.update_count != watch.last_drawn + 1)
        ui_hide_text_block(watch.box);
    watch.last_drawn = front_end.update_count;
    ui_draw_text_block(ui, watch.box);
}

} // namespace

std::int32_t dev_songs_count(const char* text)
{
    long n = 0;
    if (!pw_read_number(text, n) || n <= 0)
        return 0;
    // "100" becomes 78, and "12abc" becomes 12 because strtol stops at the first character that is
    // not a digit.
    return std::int32_t(std::min<long>(n, kPwSongLimit));
}

std::int32_t dev_pad_lost_update(const char* text)
{
    long n = 0;
    // An unset switch gives -1, while text without a leading number counts as update 0.
    if (!pw_read_number(text, n))
        return text == nullptr ? -1 : 0;
    return std::int32_t(std::clamp<long>(n, INT_MIN, INT_MAX));
}

void pad_watch_reset_switches(PadWatch& watch)
{
    watch.songs_done = false;
    watch.forced_update = -2;
}

void front_end_pad_watch(FrontEnd& front_end, Ui& ui)
{
    PadWatch& watch = front_end.pad_watch;
    pw_mark_songs(front_end);
    if (front_end.seats != nullptr && !front_end.vs.versus_active)
        pw_detect(front_end);

    // A state outside the table uses entry 0, which keeps the index below in range.
    const std::int32_t state = front_end.state >= kPwStates || front_end.state < 0 ? 0 : front_end.state;
    const bool allowed = front_end.states[std::size_t(state)].pad_pause == 1;
    if (watch.active) {
        bool keep = false;
        if (pad_pressed_start(ui.pads[0])) {
            if (watch.lost)
                pw_forget(watch);
        } else {
            const bool ok = pad_pressed_ok(ui.pads[0]);
            // While the pad is gone, OK or Start dismisses the box and stops the watch. Once the
            // pad is back or replaced, the box stays up just for a developer request, until OK or
            // Start. A screen that does not allow the box closes it in either case; a loss that
            // still stands then raises it again on a screen that does.
            if (watch.lost) {
                if (ok)
                    pw_forget(watch);
                else
                    keep = allowed;
            } else {
                keep = watch.requested && !ok && allowed;
            }
        }
        if (keep)
            pw_swallow(ui);
        else
            pw_close(ui, watch);
        return;
    }

    if (watch.forced_update == -2)
        watch.forced_update = dev_pad_lost_update(std::getenv("GRAVELSTORM_DEV_PAD_LOST"));
    bool raise = watch.lost;
    // The request stays set until pw_close, so a forced box that meets a fade or a versus game on
    // its update is raised later instead of being lost.
    if (watch.requested || front_end.update_count == watch.forced_update) {
        watch.requested = true;
        raise = true;
    }
    if (!raise || front_end.vs.versus_active || !allowed || ui.fade_phase != 0)
        return;
    watch.active = true;
    pw_sound(ui, kPwPauseMode);
    ui_play_sound(ui, 0, kPwBoxCue);
}

void pad_missing_find_seat(FrontEnd& front_end)
{
    PadWatch& watch = front_end.pad_watch;
    watch.lost = false;
    watch.watched = -1;
    if (front_end.seats == nullptr)
        return;
    // Takes the lowest id among the seats in use: devices 4 and 2 give 2. Negative ids are passed
    // over, and -1 remains when no seat qualifies.
    for (const Seat& seat : front_end.seats->seats) {
        if (seat.in_use != 0 && seat.device.id >= 0 && (watch.watched < 0 || seat.device.id < watch.watched))
            watch.watched = seat.device.id;
    }
}

bool pad_lost_flag(const FrontEnd& front_end)
{
    return front_end.pad_watch.lost;
}

void pad_lost_clear(FrontEnd& front_end)
{
    pw_forget(front_end.pad_watch);
}

void pad_missing_box_build(FrontEnd& front_end, Ui& ui, TextBlock& box, bool pause)
{
    PadWatch& watch = front_end.pad_watch;
    // The layout is set up once, and the calls after that rewrite just the text lines. The layout
    // needs at least five lines, as indexes 2 to 4 are written below.
    if (!watch.built) {
        ui_text_block(box, ui, "pause", "pad_missing_boxes", 0);
        watch.built = true;
    }
    const std::int32_t seat = pause ? pw_lowest_seat(front_end.lost_seats) : 0;
    const std::string message =
        text_string_by_key(ui, "str.25b358") + pw_fullwidth_digit(seat) + kPwIdeographicSpace;
    // The box is shared by both variants, so without this the pause line would remain when the
    // front end shows it after a pause.
    for (std::vector<std::int16_t>& line : box.lines)
        line.clear();
    box.lines[kPwMessageLine] = ui_text_codes(ui, message);
    box.lines[kPwSpaceLine] = ui_text_codes(ui, kPwIdeographicSpace);
    if (pause)
        box.lines[kPwPauseLine] = ui_text_codes(ui, text_string_by_key(ui, "str.25b278"));
}

void pad_missing_show_front_end(FrontEnd& front_end, Ui& ui)
{
    if (front_end.pad_watch.active)
        pw_show(front_end, ui, false);
}

void pad_missing_show_pause(FrontEnd& front_end, Ui& ui, bool pause)
{
    pw_show(front_end, ui, pause);
}
