#pragma once

#include <cstdint>
#include <string>

#include "extract/ui/ui_asset_uses.h"

namespace extract {

// A registry row's sheet record as read: the rectangle before clipping and the sheet size.
struct ImageSheet {
    std::int32_t id = 0;
    std::int32_t slot = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float width = 0, height = 0;
};

enum class ImageUnresolved { no_set, texture_missing, empty_rect };

// A registry row whose picture was cut.
struct ResolvedImage {
    std::string file; // relative to ui/images/
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::string set;
    std::int32_t asset = 0;
    std::int32_t texture = 0;
    std::string art; // portrait, jacket, paint, render or flat
};

// A texture set that gave pictures.
struct ImageSetLine {
    std::int32_t asset = 0;
    std::string set;
    std::string source; // the asset's label
    std::int32_t first_slot = 0;
    std::int32_t slot_count = 0;
    std::int32_t images = 0;
    std::int32_t lowest_id = 0;
    std::int32_t highest_id = 0;
};

// The index's three comment lines.
std::string image_index_header();

// "(image (id N) (slot S) (rect X0 Y0 X1 Y1) (sheet W H)", floats by "%.9g".
std::string image_line_head(const ImageSheet& sheet);

std::string image_unresolved_form(const ImageSheet& sheet, ImageUnresolved reason);

// Two lines, or three with the sprite's screens and its distinct (screen user) pairs, sorted.
std::string image_resolved_form(const ImageSheet& sheet, const ResolvedImage& image, const UiAssetUses& uses);

// The set's line with its loads in the order met ("-" for no screen).
std::string image_set_form(const ImageSetLine& line, const UiAssetUses& uses);

std::string image_set_manifest_line(const ImageSetLine& line);
std::string images_manifest_line(std::int32_t pictures, std::int32_t unresolved);

// Writes the whole index in place; false after "ui: can't write ui/images.sexp".
bool write_image_index(const std::string& data_dir, const std::string& text);

} // namespace extract
