#pragma once

#include <string>
#include <string_view>

// The text with the program's own folders, the user's home folder and the user names in
// paths replaced: the report host's user, data and cooked folders by "~user", "~data" and
// "~cooked" wherever they lie (the longest first), the home folder by "~" wherever it
// occurs, then every name after "/home/", "/Users/", "/users/", "/Documents and Settings/",
// "/media/" or "/run/media/" (either slash) by "~".
std::string scrub_user_folder(std::string_view text);
// Every occurrence of folder (kept as scrub_home_from keeps it; empty or relative replaces
// nothing) in text replaced by placeholder.
std::string scrub_folder(std::string_view text, std::string_view folder, std::string_view placeholder);

// The parts alone. home is the folder as the scrub keeps it (trailing slashes gone);
// an empty home replaces nothing.
std::string scrub_home_folder(std::string_view text, std::string_view home);
std::string scrub_user_names(std::string_view text);

// The home folder text as the scrub keeps it: trailing slashes stripped while longer than
// one character, and empty unless longer than three.
std::string scrub_home_from(std::string_view folder);
