/*
 * Moves game state between the running World and an in-memory save record. A snapshot is built
 * from the default records, so a later capture or parse overwrites known values. Capture and apply
 * share one story copier, which keeps the set of saved story fields the same in both directions;
 * garages, profile, rumble contexts and options are copied whole.
 */
#include "save/save_snapshot.h"

#include <cstring>

#include "world/flow/rumble_entries.h"
#include "world/game_state/game_state_reset.h"
#include "world/world.h"

namespace {

// The talk chain's states of a new snapshot: the state every talk exit leads to.
constexpr std::int32_t kTalkStateNone = 159;

} // namespace

StoryProgress save_default_story()
{
    StoryProgress story{};
    // Every byte 0xFF makes each signed entry -1, whatever its width.
    std::memset(story.pool_states, 0xFF, sizeof story.pool_states);
    for (std::int32_t& entry : story.lineup)
        entry = -1;
    story.rules.tune_divisor = 1;
    story.rules.shop_divisor = 1;
    story.rules.money_won = 1;
    story.talk_src = kTalkStateNone;
    story.talk_dst = kTalkStateNone;
    return story;
}

Garages save_default_garages()
{
    Garages garages{};
    reset_garages(garages);
    // Cleared after the reset, so nothing the reset leaves in these two tables survives.
    garages.colors_owned.fill(0);
    garages.stickers_owned.fill(0);
    return garages;
}

PilotProfile save_default_profile()
{
    PilotProfile profile{};
    profile.shortest_battle = PilotProfile::kShortestFightDefault;
    profile.camera_view = 1;
    profile.buttons = default_player_buttons();
    return profile;
}

SaveSnapshot::SaveSnapshot()
    : story(save_default_story()), garages(save_default_garages()), profile(save_default_profile())
{
    for (RumbleContext& context : rumble)
        reset_rumble_context(context);
}

// A story field missing from this list is neither captured nor applied, so a newly saved field
// must be added here. The two records must be distinct, since memcpy does not allow overlap.
void story_copy_save_fields(StoryProgress& to, const StoryProgress& from)
{
    std::memcpy(to.pool_states, from.pool_states, sizeof to.pool_states);
    std::memcpy(to.won_tournaments, from.won_tournaments, sizeof to.won_tournaments);
    to.day = from.day;
    to.money = from.money;
    to.beaten = from.beaten;
    std::memcpy(to.songs, from.songs, sizeof to.songs);
    std::memcpy(to.events_done, from.events_done, sizeof to.events_done);
    std::memcpy(to.lineup, from.lineup, sizeof to.lineup);
    to.cycles = from.cycles;
    to.days_played = from.days_played;
    to.rules = from.rules;
    to.map_spin_money = from.map_spin_money;
    to.area_selected = from.area_selected;
}

void save_capture(SaveSnapshot& snapshot, const World& world, const GameOptions& options, std::int64_t time)
{
    snapshot.in_use = true;
    snapshot.written = time;
    // Starting from the defaults keeps a reused snapshot's old unsaved fields out; the talk
    // states, for one, go back to 159.
    snapshot.story = save_default_story();
    story_copy_save_fields(snapshot.story, world.story);
    snapshot.garages = world.garages;
    snapshot.profile = world.profile;
    for (int k = 0; k < SaveSnapshot::kContexts; ++k)
        snapshot.rumble[std::size_t(k)] = world.rumble[k];
    snapshot.options = options;
}

void save_apply(const SaveSnapshot& snapshot, World& world, GameOptions& options)
{
    story_copy_save_fields(world.story, snapshot.story);
    world.garages = snapshot.garages;
    world.profile = snapshot.profile;
    for (int k = 0; k < SaveSnapshot::kContexts; ++k)
        world.rumble[k] = snapshot.rumble[std::size_t(k)];
    options = snapshot.options;
}

std::int32_t save_newest_snapshot(const SaveSnapshot* snapshots, std::int32_t count)
{
    std::int32_t newest = -1;
    for (std::int32_t i = 0; i < count; ++i) {
        const SaveSnapshot& s = snapshots[i];
        // Testing newest first avoids indexing with -1. The strict comparison keeps the earlier of
        // equals: times 50, 80, 80, all in use, give index 1.
        if (s.in_use && (newest < 0 || s.written > snapshots[newest].written))
            newest = i;
    }
    return newest;
}
