#pragma once

struct GlyphArt;
struct Ui;

// The art manifest's name among the data files.
inline constexpr const char* kGsArtFile = "gs_art.sexp";

// Loads the glyph sets on the first call (the flag is set first, so a failed load is not
// retried) and prints the glyph counts; later calls do nothing.
void gs_art_report(GlyphArt& art, Ui& ui);
// Reads the art manifest into the record; on a read failure prints "gs art: <reason>"
// and leaves the sets as they were.
void gs_art_load(GlyphArt& art, Ui& ui);
