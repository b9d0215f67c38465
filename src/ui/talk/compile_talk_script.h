#pragma once

#include <string>
#include <string_view>

struct FontAtlas;
struct TalkScript;
struct Ui;

// Compiles talk script name from the scripts and text files of its group under the Ui's
// data folder; false with the reason, the script then unchanged.
bool compile_talk_script(TalkScript& out, const FontAtlas& font, const Ui& ui, std::string_view name,
                         std::string& error);
