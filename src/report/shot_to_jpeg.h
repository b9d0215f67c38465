#pragma once

#include <string>

// The base64 text of a small JPEG of the picture file at path: at most 512 pixels wide,
// quality 60. Empty when anything fails.
std::string shot_to_jpeg(const std::string& path);
