#pragma once

#include <filesystem>
#include <string>

// Checks a manifest's image text without touching the file system: empty when it is a
// non-empty relative path with no ".." part and no NUL byte, else the reason.
std::string sprite_image_text_error(const std::string& image);

// The image file a manifest names: image (checked as above) joined to the manifest's
// folder, which it must stay inside once symbolic links are followed. False with error
// set otherwise.
bool resolve_sprite_image(const std::filesystem::path& manifest_path, const std::string& image,
                          std::filesystem::path& out, std::string& error);
