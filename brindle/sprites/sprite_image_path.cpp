/*
 * Turns a manifest's image text into a file path in two stages: a check of the text alone, then a
 * check of where the joined path leads. The second stage runs the first itself, so a caller that
 * needs the path makes one call. An empty error text means success.
 */
#include "brindle/sprites/sprite_image_path.h"

#include "brindle/core/path_stays_inside.h"
#include "sexp/cut_for_message.h"

std::string sprite_image_text_error(const std::string& image)
{
    if (image.empty())
        return "image not specified";
    if (image.find('\0') != std::string::npos)
        return "image path holds a NUL byte";
    const std::filesystem::path path(image);
    if (path.is_absolute() || path.has_root_path())
        return "image path must be relative to the manifest: " + bsexp::cut_for_message(image);
    // Compares whole path parts, so a file named a..b.png passes while a/../b.png is refused.
    for (const std::filesystem::path& part : path) {
        if (part == "..")
            return "image path must not climb out of the manifest folder with \"..\": " +
                   bsexp::cut_for_message(image);
    }
    return {};
}

bool resolve_sprite_image(const std::filesystem::path& manifest_path, const std::string& image,
                          std::filesystem::path& out, std::string& error)
{
    const std::string text_error = sprite_image_text_error(image);
    if (!text_error.empty()) {
        error = text_error;
        return false;
    }
    // A manifest path without a folder part has an empty parent, so the current directory stands
    // in.
    const std::filesystem::path folder =
        manifest_path.parent_path().empty() ? "." : manifest_path.parent_path();
    const std::filesystem::path resolved = folder / image;
    if (!path_stays_inside(resolved, folder)) {
        error =
            "image path leads outside the manifest folder through a link: " + bsexp::cut_for_message(image);
        return false;
    }
    out = resolved;
    return true;
}
