#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class PackLibrary;

// The menu drawing object. For now it carries only what the game-table readers use:
// the file-to-pack map behind ui_read_file and the font's glyph map behind
// ui_text_codes.
struct Ui {
    // The run's pack library; not owned.
    PackLibrary* packs = nullptr;
    // Data file name ("tables/bodies.sexp") to the name of the pack that holds it.
    std::map<std::string, std::string, std::less<>> file_packs;
    // Packs other than core opened for the current screen, in the order first used.
    std::vector<std::string> opened_packs;
    // The game font's map from Unicode code point to glyph index.
    std::map<uint32_t, uint16_t> glyphs;
};
