#pragma once

#include <span>
#include <string>

#include "setup/extract_context.h"
#include "setup/game_disc.h"

namespace extract {

// One loose picture of Media/systemdata that the menu family converts, with what binds it.
struct StandardImageRow {
    const char* file;
    const char* use;
};

// The eight pictures, in the order they are converted and listed.
std::span<const StandardImageRow> standard_image_table();

// Converts each picture to ui/images/standard/<stem>.png and appends its "standard-image"
// line to the index text. A picture that can't be read is reported ("ui: can't read %s") and
// skipped; false only when a PNG can't be written, at once and with no message of its own.
bool write_standard_images(const GameDisc& disc, const ExtractContext& context, std::string& index);

} // namespace extract
