/*
 * Reads environment variables and writes their values straight into the world's story and garages,
 * the front end's state or a dump file. The static helpers each parse one variable's text and
 * change one part of the world; the public functions look the variables up, check that the world
 * is there and fix the order of the changes. Badly formed text is mostly skipped or read as 0
 * instead of being reported. Flag numbers are checked against the last tournament and the last
 * event before they are used as places in the story's sets.
 */
#include "frontend/dev_switches.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <SDL3/SDL_log.h>

#include "base/whole_file_write.h"
#include "frontend/front_end.h"
#include "frontend/garage/garage_status.h"
#include "frontend/menu_input.h"
#include "frontend/save/save_slot_list.h"
#include "save/game_options.h"
#include "save/save_slots.h"
#include "save/save_snapshot.h"
#include "save/save_writer.h"
#include "tables/story_operations.h"
#include "ui/ui.h"
#include "world/flow/rumble_entries.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kDays = 60;
constexpr std::int32_t kCarriedAmount = 0x30000; // 3.0 in 16.16
constexpr std::int32_t kLastTournament = 55;
constexpr std::int32_t kLastEvent = 109;
constexpr std::size_t kDropMinLength = 4;
constexpr std::int32_t kClassTournaments[3][2] = {{3, 10}, {20, 27}, {37, 44}};
constexpr std::int32_t kRankerTournaments[] = {14, 31, 48};

// Gives nullptr for a variable that is not set. One that is set but empty still counts as present,
// and each caller decides what empty text means.
const char* dev_value(const char* name)
{
    return std::getenv(name);
}

// strtol in base 10; false when no digits were read. end is where the number stopped.
bool dev_number(const char* text, long& value, const char** end)
{
    char* stop = nullptr;
    value = std::strtol(text, &stop, 10);
    if (end != nullptr)
        *end = stop;
    return stop != text;
}

// Text without digits gives 0, and whatever follows the digits is ignored: "12abc" gives 12.
long dev_number_or_zero(const char* text)
{
    long value = 0;
    dev_number(text, value, nullptr);
    return value;
}

// Numbers outside 0 to 55 are dropped silently, so callers can pass on parsed input unchecked.
void dev_set_won(StoryProgress& story, long tournament)
{
    if (tournament >= 0 && tournament <= kLastTournament)
        story.won_tournaments[tournament] = 1;
}

// Fills the builds from place 0 with machines from a list of catalogue numbers and selects the
// first. Empty text only clears the selection. Numbers outside the catalogue are skipped without
// leaving a gap: if 999 is too high, "3,999,7" puts machine 3 in place 0 and machine 7 in place 1.
void dev_builds(FrontEnd& front_end, World& world, const char* text)
{
    Garages& garages = world.garages;
    if (*text == '\0') {
        garages.selected = -1;
        return;
    }
    const std::int32_t builds = std::int32_t(front_end.catalogue->machine_builds.size());
    std::int32_t filled = 0;
    const char* at = text;
    for (;;) {
        long v = 0;
        const char* end = nullptr;
        if (!dev_number(at, v, &end))
            break;
        if (v >= 0 && v < builds) {
            // The place's unlock bit is added to those already set, so places unlocked earlier
            // stay unlocked.
            garages.unlocked |= 1u << filled;
            garage_put_machine(garages, front_end.catalogue->machine_builds[std::size_t(v)], filled);
            ++filled;
        }
        at = end;
        if (*at == ',')
            ++at;
        if (*at == '\0')
            break;
        // Stops once each place is taken; another round would shift and write past the last build.
        if (filled == Garages::kBuilds) {
            garages.selected = 0;
            return;
        }
    }
    // Reached at the end of the text or at the first thing that is not a number; machines put in
    // before that point stay.
    garages.selected = filled > 0 ? 0 : -1;
}

// Sets what is carried into the finale from "durability,mask", where each of the mask's low four
// bits marks one entry as lost. "500,5" gives durability 500 and, as 5 is binary 0101, loses
// entries 0 and 2, while 1 and 3 are ready with 3.0 of ammo. Without a mask nothing is lost, and
// without a leading number the durability stays as it was.
void dev_carry(StoryProgress& story, const char* text)
{
    int durability = story.finale_durability;
    int mask = 0;
    if (std::sscanf(text, "%d,%d", &durability, &mask) < 1)
        durability = story.finale_durability;
    story.finale_set = 1;
    story.finale_durability = durability;
    for (int j = 0; j < 4; ++j) {
        const bool lost = (mask >> j & 1) != 0;
        story.finale_broken[j] = lost ? 1 : 0;
        story.finale_ready[j] = lost ? 0 : 1;
        story.finale_ammo[j] = lost ? 0 : kCarriedAmount;
    }
}

// Empties the owned part that ref points to, then sets ref, which is the build's own field, to -1.
// Both are needed: the build must not point at an emptied place. A ref already at -1 touches no
// owned part.
void dev_drop_ref(Garages& garages, std::int16_t& ref)
{
    if (ref >= 0 && ref < kOwnedPartSlotCount)
        garages.owned[std::size_t(ref)] = empty_owned_part();
    ref = -1;
}

// Removes parts from build 0 by searching the text for part names, so their order and the
// separators between them do not matter: "legs,chip" and "chip legs" do the same.
void dev_drop(Garages& garages, const char* text)
{
    if (std::strlen(text) < kDropMinLength)
        return;
    GarageBuild& build = garages.builds[0];
    if (std::strstr(text, "body") != nullptr)
        dev_drop_ref(garages, build.body);
    if (std::strstr(text, "legs") != nullptr)
        dev_drop_ref(garages, build.leg);
    if (std::strstr(text, "arms") != nullptr) {
        dev_drop_ref(garages, build.arm[0]);
        dev_drop_ref(garages, build.arm[1]);
    }
    if (std::strstr(text, "backs") != nullptr) {
        dev_drop_ref(garages, build.back[0]);
        dev_drop_ref(garages, build.back[1]);
    }
    if (std::strstr(text, "chip") != nullptr)
        dev_drop_ref(garages, build.chip);
}

// "classes" wins the three ranges, 8 tournaments each and 24 in all; "story" adds the three ranker
// ones for 27. Both words must match the whole text. Other text is read as a list of numbers
// joined by commas, which ends at the first thing that does not fit.
void dev_won(StoryProgress& story, const char* text)
{
    const bool story_set = std::strcmp(text, "story") == 0;
    if (story_set || std::strcmp(text, "classes") == 0) {
        for (const auto& range : kClassTournaments) {
            for (std::int32_t t = range[0]; t <= range[1]; ++t)
                dev_set_won(story, t);
        }
        if (story_set) {
            for (const std::int32_t t : kRankerTournaments)
                dev_set_won(story, t);
        }
        return;
    }
    const char* at = text;
    for (;;) {
        long v = 0;
        const char* end = nullptr;
        if (!dev_number(at, v, &end))
            return;
        dev_set_won(story, v);
        at = end;
        if (*at != ',')
            return;
        ++at;
    }
}

void dev_mark_event(StoryProgress& story, std::int32_t event)
{
    // One bit for each event, 32 to a word: event 40 is bit 8 of word 1. The callers keep event
    // within 0 to 109.
    story.events_done[event / 32] |= 1u << (event % 32);
}

} // namespace

void apply_dev_overrides(FrontEnd& front_end)
{
    if (front_end.world == nullptr)
        return;
    World& world = *front_end.world;
    // The builds come before the drop, because the drop takes its parts from build 0, which the
    // builds may just have filled.
    if (const char* builds = dev_value("GRAVELSTORM_DEV_BUILDS"))
        dev_builds(front_end, world, builds);
    if (const char* money = dev_value("GRAVELSTORM_DEV_MONEY"))
        world.story.money = std::int32_t(dev_number_or_zero(money));
    if (const char* carry = dev_value("GRAVELSTORM_DEV_CARRY"))
        dev_carry(world.story, carry);
    if (const char* drop = dev_value("GRAVELSTORM_DEV_DROP"))
        dev_drop(world.garages, drop);
    apply_dev_progress(front_end);
}

// Each switch that counts sets progress; without one the function returns before the line-up is
// touched. Money alone does not count, nor does a beaten switch that reads as 0.
void apply_dev_progress(FrontEnd& front_end)
{
    if (front_end.world == nullptr)
        return;
    World& world = *front_end.world;
    StoryProgress& story = world.story;
    bool progress = false;
    if (const char* won = dev_value("GRAVELSTORM_DEV_WON")) {
        dev_won(story, won);
        progress = true;
    }
    if (const char* beaten = dev_value("GRAVELSTORM_DEV_BEATEN")) {
        if (dev_number_or_zero(beaten) != 0) {
            story_mark_flag(story);
            progress = true;
        }
    }
    if (const char* money = dev_value("GRAVELSTORM_DEV_MONEY"))
        story.money = std::int32_t(dev_number_or_zero(money));
    // Starts from the story's own day, so a won or beaten switch alone redoes the line-up for the
    // current day.
    std::int32_t day = story.day;
    if (const char* text = dev_value("GRAVELSTORM_DEV_DAY")) {
        // Adding kDays before the second remainder brings negative days into 0 to 59: -1 becomes
        // 59, and 125 becomes 5.
        day = std::int32_t(((dev_number_or_zero(text) % kDays) + kDays) % kDays);
        progress = true;
    }
    if (!progress)
        return;
    story.day = day;
    equip_slot_loadouts(world, front_end.schedule, front_end.roster, day);
    std::printf("dev: day %d, line-up %d %d %d%s\n", int(day), int(story.lineup[0]), int(story.lineup[1]),
                int(story.lineup[2]), story.beaten != 0 ? ", beaten" : "");
}

void start_talk_chain(FrontEnd& front_end, Ui& ui)
{
    const char* text = dev_value("GRAVELSTORM_TALK_CHAIN");
    if (text == nullptr || front_end.world == nullptr)
        return;
    unsigned state = 0;
    unsigned exit_index = 0;
    int won_first = 0;
    int won_last = 0;
    // All six values must be read or nothing is changed. State and exit are hexadecimal and the
    // ranges decimal: in "2e 1 won 3-10 done 0-5" the state is 46.
    int done_first = 0;
    int done_last = 0;
    if (std::sscanf(text, "%x %x won %d-%d done %d-%d", &state, &exit_index, &won_first, &won_last,
                    &done_first, &done_last) != 6)
        return;
    StoryProgress& story = front_end.world->story;
    // The fresh story has to come first, so that the flags set below are put on top of it. A range
    // whose end is below its start sets nothing.
    story_begin(story, front_end.schedule, 0);
    // A range below 0 starts at 0: the flag sets have no negative places.
    for (int t = std::max(won_first, 0); t <= std::min(won_last, kLastTournament); ++t)
        story.won_tournaments[t] = 1;
    for (int e = std::max(done_first, 0); e <= std::min(done_last, kLastEvent); ++e)
        dev_mark_event(story, e);
    front_end.state = std::int32_t(state);
    front_end.pending_state = -1;
    // Phase 2 is the covered phase of a fade, as it would be had the state just faded out.
    ui.fade_phase = 2;
    front_end_enter_next(front_end, ui, std::int32_t(exit_index));
}

void load_slot(FrontEnd& front_end, Ui& ui)
{
    if (!front_end.slot_loaded) {
        // Set before the variable is even looked up, so there is one attempt in a run, whether it
        // succeeds or not.
        front_end.slot_loaded = true;
        if (const char* text = dev_value("GRAVELSTORM_LOAD_SLOT");
            text != nullptr && front_end.world != nullptr && front_end.game_options != nullptr) {
            const std::int32_t slot = std::int32_t(dev_number_or_zero(text));
            SaveSnapshot snapshot;
            std::string error;
            // The snapshot is applied only after a successful read; on any other result the error
            // is logged and the running game stays as it is.
            if (save_read_file(front_end.saves, slot, snapshot, error) != kSaveSlotRead) {
                SDL_Log("load slot %d: %s", int(slot), error.c_str());
            } else {
                apply_loaded_save(front_end, ui, slot, snapshot);
                std::printf("loaded slot %d\n", int(slot));
            }
        }
    }
    // Copied on each call, not just after a load, so a change to the options reaches the screen on
    // the next tick.
    if (front_end.game_options != nullptr) {
        ui.screen_offset_x = front_end.game_options->screen_adjust_x;
        ui.screen_offset_y = front_end.game_options->screen_adjust_y;
    }
}

void dump_story(FrontEnd& front_end)
{
    const char* path = dev_value("GRAVELSTORM_STORY_DUMP");
    if (path == nullptr || front_end.world == nullptr)
        return;
    const StoryProgress& story = front_end.world->story;
    std::string text;
    char line[160];
    std::snprintf(line, sizeof line, "state 0x%x previous 0x%x\n", unsigned(front_end.state),
                  unsigned(front_end.previous_state));
    text += line;
    std::snprintf(line, sizeof line,
                  "talk_src 0x%x talk_dst 0x%x class_wins_at_entry %d ranker_wins_at_entry %d\n",
                  unsigned(story.talk_src), unsigned(story.talk_dst), int(story.class_wins_at_entry),
                  int(story.ranker_wins_at_entry));
    text += line;
    text += "done rows";
    for (std::int32_t e = 0; e <= kLastEvent; ++e) {
        if (event_done(story, e) != 0)
            text += " " + std::to_string(e);
    }
    text += "\n";
    SaveSnapshot snapshot;
    // Default options stand in when the front end has none, since the capture needs a set to
    // write.
    const GameOptions options = front_end.game_options != nullptr ? *front_end.game_options : GameOptions{};
    save_capture(snapshot, *front_end.world, options, 0);
    text += save_serialise(snapshot);
    std::string error;
    write_file_whole(path, text, error); // an unwritable path writes nothing and says nothing
}
