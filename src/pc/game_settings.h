#pragma once

struct BrindleHandle;

// Registers the game's actions, default binds profiles and settings schema.
void register_game_settings(BrindleHandle& framework);
// Stores "skip" (or "show") for the story conversations and the battle chatter.
void apply_story_switches(BrindleHandle& framework, bool skip);
// False when the stored switch says "skip".
bool story_conversations_on(BrindleHandle& framework);
bool battle_chatter_on(BrindleHandle& framework);
