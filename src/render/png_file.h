#pragma once

#include <string>

struct SDL_Surface;

// Encodes the picture in memory and writes it whole like every other file of ours: parent
// folders made, its own temporary, renamed into place. False with the reason in SDL_GetError().
bool png_file_write(SDL_Surface* picture, const std::string& path);
