#pragma once

#include "cook/cook_image.h"

#include <string>

// Loads a picture file (any format the image loader reads) as RGBA. On failure the
// error is "can't load <path>: <reason>" and out is left as it was. Safe to call from
// several threads at once.
bool load_picture(const std::string& path, CookImage& out, std::string& error);
