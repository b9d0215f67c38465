#include "brindle/audio/ui_sounds.h"
#include "brindle/core/brindle_context.h"

void BrindleContext::play_ui_sound(const std::string& name, std::int32_t loops, std::int32_t unused,
                                   std::int32_t volume)
{
    ::play_ui_sound(ui_sounds.get(), master_gain, sfx_gain, name, loops, unused, volume);
}
