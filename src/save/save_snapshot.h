#pragma once

#include <array>
#include <cstdint>

#include "save/game_options.h"
#include "world/flow/rumble_context.h"
#include "world/game_state/garages.h"
#include "world/game_state/pilot_profile.h"
#include "world/game_state/story_progress.h"

struct World;

// One story save held in memory: what a save file carries, as the World's own records.
// Constructed to the values a save reader starts from, so a form missing from a file
// leaves these in place.
struct SaveSnapshot {
    static constexpr int kContexts = 4;

    SaveSnapshot();

    bool in_use = false;      // set by a capture and by a read that succeeded
    std::int64_t written = 0; // seconds since 1970-01-01 00:00:00 UTC
    StoryProgress story;      // only the saved fields are captured and applied
    Garages garages;
    PilotProfile profile;
    std::array<RumbleContext, kContexts> rumble;
    GameOptions options;
};

// The story record of a new snapshot: pools and line-up empty (-1), retail cheat rules,
// the talk chain's two states 159, everything else 0.
StoryProgress save_default_story();
// The garages of a new game and a new snapshot: every slot and build empty, garages 0
// to 2 open, none selected; nothing owned.
Garages save_default_garages();
// The profile of a new snapshot: zeros, but for the shortest battle, camera view 1 and
// the default buttons.
PilotProfile save_default_profile();

// Copies the fields a story save carries, and nothing else, from one record to another.
void story_copy_save_fields(StoryProgress& to, const StoryProgress& from);

// Fills the snapshot from the running game, stamped with `time` (the story dump passes 0).
void save_capture(SaveSnapshot& snapshot, const World& world, const GameOptions& options, std::int64_t time);
// Puts the snapshot into the running game; in-use and time are not applied, and the
// story's unsaved fields keep what the game holds.
void save_apply(const SaveSnapshot& snapshot, World& world, GameOptions& options);

// The index of the newest snapshot in use (the lower index among equal times), or -1.
std::int32_t save_newest_snapshot(const SaveSnapshot* snapshots, std::int32_t count);
