#pragma once

#include <string>
#include <vector>

#include "cook/readers/ui_image_entry.h"
#include "packs/cook_options.h"

// Appends the image lines of options.data_folder + "/ui/images.sexp" that name a file.
bool read_ui_image_list(const CookOptions& options, std::vector<UiImageEntry>& images, std::string& error);
