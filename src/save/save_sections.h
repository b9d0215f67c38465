#pragma once

#include <string>

#include "save/game_options.h"
#include "sexp/sexp_ref.h"
#include "world/game_state/garages.h"
#include "world/game_state/pilot_profile.h"
#include "world/game_state/story_progress.h"

// The readers of the story save's sections, each taking its top-level form. Keys are
// found by name wherever they stand; elements with other heads are passed over.

bool read_story_section(std::string& error, bsexp::SexpRef form, StoryProgress& story);
bool read_pools_section(std::string& error, bsexp::SexpRef form, StoryProgress& story);
bool read_pc_rules_section(std::string& error, bsexp::SexpRef form, CheatRules& rules);
bool read_garages_section(std::string& error, bsexp::SexpRef form, Garages& garages);
// One (garage G ...) form into build G.
bool read_garage_section(std::string& error, bsexp::SexpRef form, Garages& garages);
// One (item I ...) form into owned slot I.
bool read_item_section(std::string& error, bsexp::SexpRef form, Garages& garages);
bool read_pilot_section(std::string& error, bsexp::SexpRef form, PilotProfile& profile);
bool read_records_section(std::string& error, bsexp::SexpRef form, PilotProfile& profile);
bool read_music_section(std::string& error, bsexp::SexpRef form, MusicState& music);
// The game options and the profile's camera view.
bool read_options_section(std::string& error, bsexp::SexpRef form, GameOptions& options,
                          PilotProfile& profile);
bool read_buttons_section(std::string& error, bsexp::SexpRef form, PlayerButtons& buttons);
