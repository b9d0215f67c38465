#pragma once

#include "ui/song_caption.h"

// The part of the per-screen record that every screen has.
struct ScreenHead {
    SongCaption song; // the playing song's caption, where the screen shows one
};
