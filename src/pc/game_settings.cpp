/*
 * Answers that conversations and chatter are on whatever the framework holds; registering and
 * applying leave the framework untouched.
 */
#include "pc/game_settings.h"

void register_game_settings(BrindleHandle& framework)
{
    (void)framework;
}

void apply_story_switches(BrindleHandle& framework, bool skip)
{
    (void)framework;
    (void)skip;
}

bool story_conversations_on(BrindleHandle& framework)
{
    (void)framework;
    return true;
}

bool battle_chatter_on(BrindleHandle& framework)
{
    (void)framework;
    return true;
}
