#include "frontend/fight/battle_queued_cues.h"

#include <algorithm>

#include "audio/audio_cue_calls.h"
#include "frontend/fight/fight_music.h"
#include "frontend/front_end.h"
#include "music/music_choice.h"
#include "music/ui_music_port.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "world/fixed/fixed_point.h"
#include "world/flow/fighter_slot_of.h"
#include "world/world.h"

namespace {

// The kinds as the simulation pushes them: 0 a sound, 1 a UI sound cue, 2 a music cue.
constexpr std::uint8_t kSoundCue = 0;
constexpr std::uint8_t kUiCue = 1;
constexpr std::uint8_t kMusicCue = 2;
constexpr std::int32_t kEndingPhase = 3;
constexpr std::int32_t kPlacedBank = 3;
constexpr std::int32_t kPlacedCue = 39;

void play_placed(Ui& ui, const World& world)
{
    // Seat 0's fighter, else slot 0.
    const std::int32_t slot = fighter_slot_of(world, 0);
    const FighterSlot& fighter = world.fighters[slot < 0 ? 0 : slot];
    const float position[3] = {fixed::to_float(fighter.position[0]), fixed::to_float(fighter.position[1]),
                               fixed::to_float(fighter.position[2])};
    (void)audio_play_cue(*ui.audio, kPlacedBank, kPlacedCue, kCuePlaced, position);
}

} // namespace

void battle_queued_cues_play(FrontEnd& front_end, Ui& ui)
{
    if (front_end.world == nullptr)
        return;
    const World& world = *front_end.world;
    const std::int32_t count = std::clamp(world.battle_state.cue_count, 0, BattleState::kCues);
    for (std::int32_t i = 0; i < count; ++i) {
        const BattleCue& cue = world.battle_state.cues[i];
        if (cue.kind == kMusicCue) {
            // The simulation names the line-up's tournament; only the themed ones play.
            UiMusicPort port(ui);
            (void)play_tournament_theme(port, cue.value);
        } else if (cue.kind == kSoundCue) {
            if (ui.audio != nullptr && world.battle_phase == kEndingPhase && cue.value == kPlacedBank &&
                cue.extra == kPlacedCue)
                play_placed(ui, world);
            else
                ui_play_sound(ui, cue.value, cue.extra);
        } else if (cue.kind == kUiCue) {
            play_cue_ui_sound(ui, cue.value, cue.extra);
        }
        // Other kinds are notices the front end ignores.
    }
}
