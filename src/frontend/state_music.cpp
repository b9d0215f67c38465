/*
 * Accepts the call and leaves the front end, Ui and state unchanged.
 */
#include "frontend/state_music.h"

void front_end_play_state_music(FrontEnd& front_end, Ui& ui, std::int32_t state)
{
    (void)front_end;
    (void)ui;
    (void)state;
}
