// A stand-in until the audio settings file code lands: the gains keep their defaults.

#include "brindle/audio/audio_settings_file.h"

bool load_audio_settings(BrindleContext&, const std::string&)
{
    return false;
}
