#pragma once

#include <string>
#include <string_view>

// The text with the user's home folder and the user names in paths replaced by "~": the
// home folder wherever it occurs, then every name after "/home/", "/Users/", "/users/",
// "/Documents and Settings/", "/media/" or "/run/media/" (either slash).
std::string scrub_user_folder(std::string_view text);

// The parts alone. home is the folder as the scrub keeps it (trailing slashes gone);
// an empty home replaces nothing.
std::string scrub_home_folder(std::string_view text, std::string_view home);
std::string scrub_user_names(std::string_view text);

// The home folder text as the scrub keeps it: trailing slashes stripped while longer than
// one character, and empty unless longer than three.
std::string scrub_home_from(std::string_view folder);
