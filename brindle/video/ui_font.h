#pragma once

#include <filesystem>
#include <string>

struct TTF_Font;
struct VideoState;

// Points size of the framework's UI font.
inline constexpr float kUiFontPoints = 20.0f;

// The font file of a folder: the first ".ttf" in directory order (any letter case),
// else the first ".otf"; empty when there is neither or the folder is missing.
std::filesystem::path find_ui_font_file(const std::filesystem::path& folder);

// Opens the video's ui_font from the folder (the assets "fonts" folder when empty),
// unless it is already open. Problems are told on stderr and leave it null.
void load_ui_fonts(VideoState& video, const std::string& folder);

// The process-wide drawing font from the assets "fonts" folder: opened on the first
// call only (a failed first attempt is not retried), never closed.
TTF_Font* load_ui_font();
