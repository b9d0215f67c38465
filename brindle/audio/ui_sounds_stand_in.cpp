// A stand-in until the UI sound code lands: nothing creates UI sounds yet, so there is
// nothing to release.

#include "brindle/audio/ui_sounds.h"
#include "brindle/brindle_context.h"

void ui_audio_shutdown(BrindleContext& context)
{
    context.ui_sounds = nullptr;
}
