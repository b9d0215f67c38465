#pragma once

// Names read from manifest.sexp and ui/images.sexp become read paths under the data folder,
// source names and pack file names, and the pack library refuses a plan that holds a name
// that is not plain. The plan leaves such names out, each with one line on standard error:
// "cook: FILE: "NAME" is not a plain relative name; left out of the plan".

#include <string>
#include <vector>

#include "cook/readers/cook_manifest.h"
#include "cook/readers/ui_image_entry.h"

// Drops the asset lines whose file, the texture lines whose path and the list lines, font
// and route graphs whose file is not a plain relative name; a font line's map alone when
// only the map is not plain.
void drop_unplain_manifest_names(CookManifest& manifest, const std::string& manifest_path);

// Drops the images whose "ui/images/" path is not a plain relative name.
void drop_unplain_image_names(std::vector<UiImageEntry>& images, const std::string& images_path);

// True when name, read from file, can name a pack file (plain, no "/"); otherwise prints
// "cook: FILE: "NAME" can't name a pack; left out of the plan".
bool plan_pack_name_is_plain(const std::string& name, const std::string& file);
