#pragma once

#include <string>
#include <string_view>

// The help text of a PC CONFIG page.
std::string pc_config_page_help(int page);
// An ASCII text in the game's full-width form, as UTF-8: indent ideographic spaces, each
// space and printable character in its full-width form, other bytes as they are, then four
// ideographic spaces.
std::string fullwidth_help_line(std::string_view text, int indent);
// The help line of the PC CONFIG entry on the game's own OPTIONS screen.
std::string pc_config_help_text();
