#pragma once

#include <string>

#include "brindle/audio/decoded_sound.h"

// Decodes a WAV (through SDL) or Ogg Vorbis (through libvorbisfile) file, told apart by
// its first bytes, into the mixer's format. On failure returns false, leaves out alone
// and sets error to "sound: can't decode <path>: <reason>".
bool decode_sound_file(const std::string& path, DecodedSound& out, std::string& error);
