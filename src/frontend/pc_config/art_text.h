#pragma once

struct GlyphArt;
struct PcSettings;
struct Ui;

// The frame-rate readout in the top right corner, once per frame after the screen's own
// drawing; nothing while SHOW FRAME RATE is off.
void gs_art_text_draw(Ui& ui, GlyphArt& art, const PcSettings& settings);
