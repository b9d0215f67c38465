#pragma once

#include <string>

struct Ui;

// GRAVELSTORM_DEV_ANCHOR_FILE when set, else the anchors file in the program's assets folder.
std::string ui_anchors_path();
// Reads the anchors file into the Ui's anchor list; a file that can't be read prints one line
// and leaves every sprite placed in the middle.
void ui_read_anchors(Ui& ui);
