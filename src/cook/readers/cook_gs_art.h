#pragma once

#include "cook/readers/cook_image.h"
#include "cook/readers/cook_image_set.h"
#include "cook/readers/cut_font.h"
#include "cook/readers/glyph_run.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CookOptions;

// Ink tests on one RGBA pixel: the red lettering of the option labels, digits and signs,
// and the yellow lettering of the buttons.
bool is_red_ink(const std::uint8_t* px);
bool is_yellow_ink(const std::uint8_t* px);

// Loads the picture of an id and adds its path to the sources. An id the set does not
// hold gives false silently; a picture that cannot be loaded prints a line first, and an
// empty name gives false with one line for the whole set.
bool load_cook_image(CookImageSet& set, int id, CookImage& out);

// The ink runs of columns x_begin to x_end - 1, looking only at rows y_begin to y_end - 1.
std::vector<GlyphRun> find_glyph_runs(const CookImage& image, bool (*ink)(const std::uint8_t*), int x_begin,
                                      int x_end, int y_begin, int y_end);

// The most frequent bottom of the runs (the smallest among equals), 0 for none.
int common_run_bottom(const std::vector<GlyphRun>& runs);

// Run i becomes the glyph of letters[i], unless the font has that letter already.
void add_font_glyphs(CutFont& font, int id, const CookImage& image, const std::vector<GlyphRun>& runs,
                     std::string_view letters, int baseline);

// Appends a font's line and its glyph lines.
void write_font_metrics(std::string& text, const char* name, const CutFont& font);

// Cuts the PC CONFIG screen's two fonts out of the UI label pictures into the text of
// "gs_art.sexp", with the pictures used as sources (sorted, once each). False only when
// ui/images.sexp cannot be read.
bool cook_ui_images(const CookOptions& options, std::vector<std::uint8_t>& payload,
                    std::vector<std::string>& sources, std::string& error);
