#pragma once

#include <cstdint>
#include <string>

// Saves width x height pixels (rows of width x 4 bytes: red, green, blue, alpha) as a PNG
// file. False when a side is below 1, the surface can't be made or the save fails;
// SDL_GetError says why.
bool write_rgba_png(const std::string& path, int width, int height, const std::uint8_t* pixels);
