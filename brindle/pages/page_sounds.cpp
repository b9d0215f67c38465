/*
 * Forwards a sound's name to the context with fixed remaining arguments.
 */
#include "brindle/pages/page_sounds.h"

#include "brindle/core/brindle_context.h"

void play_page_sound(BrindleContext& ctx, const char* name)
{
    ctx.play_ui_sound(name, 0, 0, -1);
}
