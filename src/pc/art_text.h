#pragma once

#include <string>
#include <vector>

struct PcSettings;
struct Ui;

// Adds the PC screens' text sprites to the Ui's sprite list.
void gs_art_text_draw(Ui& ui, const std::vector<std::string>& texts, PcSettings& settings);
