#pragma once

#include <cstdint>
#include <string>

#include "sexp/sexp_document.h"

class PackLibrary;
struct Ui;

// Highest image id of the image list.
inline constexpr std::int32_t kUiMaxImageId = 65536;

// The first step of loading the Ui: keeps the data folder and the pack library, builds
// the file index (the core pack's entries, then the cook plan's assets; the first pack
// recorded for a path keeps it), reads the image list from ui/images.sexp through the
// packs and the game font from data_folder. False with the reader's message when the
// image list or the font can't be read. It takes the data folder rather than the launch
// options, which belong to the application above this library.
bool ui_read_images(Ui& ui, PackLibrary& packs, const std::string& data_folder, std::string& error);

// The file index alone: every core pack entry, then every asset path of the cook plan,
// each under the first pack recorded for it.
void ui_build_file_index(Ui& ui, const PackLibrary& packs);

// The image forms of a parsed ui/images.sexp into the Ui's image list.
void ui_read_image_forms(Ui& ui, const bsexp::SexpDocument& doc);
