#pragma once

struct BrindleContext;

// The UI sounds' state, owned by the context's ui_sounds pointer.
struct UiAudio;

// Stops and frees the UI sounds and sets the context's ui_sounds to null; nothing
// without them.
void ui_audio_shutdown(BrindleContext& context);
