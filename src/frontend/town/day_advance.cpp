/*
 * Plays a night sound, waits four seconds or until accept is pressed, moves the story on by one
 * day and then leaves. The steps run in a fixed order, and the wait step goes straight to the exit
 * step once it has advanced the day, so a visit advances it once.
 */
#include "frontend/town/day_advance.h"

#include <cstdio>

#include "audio/audio_cue_calls.h"
#include "frontend/front_end.h"
#include "music/music_choice.h"
#include "tables/story_operations.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "world/flow/rumble_entries.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kNightCue = 43;
constexpr std::int32_t kNightWaitSeconds = 4;
constexpr std::int32_t kNightFadeBlack = 2;

DayAdvanceScreen* day_advance_of(FrontEnd& front_end)
{
    return std::get_if<DayAdvanceScreen>(&front_end.screen);
}

// The story's next day with its line-up, and the trace line saying so.
void day_advance_next_day(FrontEnd& front_end)
{
    // Without a world there is no story to advance, but the screen still runs through its steps
    // and leaves.
    World* world = front_end.world;
    if (world == nullptr)
        return;
    advance_day(world->story, front_end.schedule, 0);
    // Must follow advance_day, because the loadouts are picked by the story's new day.
    if (world->schedule != nullptr && world->roster != nullptr)
        equip_slot_loadouts(*world, *world->schedule, *world->roster, world->story.day);
    const StoryProgress& story = world->story;
    std::printf("night: day %d, line-up %d %d %d\n", story.day, story.lineup[0], story.lineup[1],
                story.lineup[2]);
    // Flushed so that the line shows at once even when stdout is buffered.
    std::fflush(stdout);
}

} // namespace

void day_advance_enter(FrontEnd& front_end, Ui&)
{
    if (DayAdvanceScreen* s = day_advance_of(front_end))
        s->countdown = 0;
}

void day_advance_update(FrontEnd& front_end, Ui& ui)
{
    DayAdvanceScreen* found = day_advance_of(front_end);
    if (found == nullptr)
        return;
    DayAdvanceScreen& s = *found;
    switch (s.step) {
    case kDayAdvanceStart:
        ui_play_sound(ui, 0, kNightCue);
        if (front_end.world != nullptr)
            roll_song_rotation(front_end.jukebox, front_end.world->profile.music);
        ui.fade_phase = 0;
        s.countdown = ui.cadence * kNightWaitSeconds;
        s.step = kDayAdvanceWait;
        break;
    case kDayAdvanceWait:
        // Accept cuts the wait short. Otherwise, with a cadence of 60, the countdown starts at 240
        // and drops below 0 on the 241st update of this step.
        if (ui_accept_pressed(ui, nullptr) || --s.countdown < 0) {
            day_advance_next_day(front_end);
            ui.fade_phase = kNightFadeBlack;
            s.step = kDayAdvanceExit;
        }
        break;
    case kDayAdvanceExit:
        // Set one update after the day has changed and the fade phase was forced to black.
        front_end.exit_index = 0;
        s.step = kDayAdvanceDone;
        break;
    default:
        break;
    }
}

void day_advance_leave(FrontEnd&, Ui& ui)
{
    // The wait can be cut short, so the cue may still be playing here.
    if (ui.audio != nullptr)
        audio_stop_cue(*ui.audio, 0, kNightCue);
}
