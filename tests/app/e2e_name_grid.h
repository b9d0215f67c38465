#pragma once

#include <filesystem>
#include <string>

// Typing into the name entry of a real run: its layout and the keyboard's script.
namespace e2e {

// Adds a made-up "name_entry" layout to a sample data folder, whose grid holds the full-width
// digits and capitals (the letters the sample font has, its glyph 1 being "0" and glyph 11
// "A"), and names it in the manifest, as the cook packs only the layouts the manifest names.
void e2e_add_name_grid(const std::filesystem::path& data);

// A shell script for the X server's keyboard: it waits for the name entry's state line in
// root/stdout.txt and for this run's window (found by the program's pid, as other tests'
// windows may share the server), focuses it, runs keys, then then, and asks the program to
// quit (SDL turns the signal into a quit event, so the story dump is written as on any end);
// a run whose name entry never shows is asked to quit as well.
std::string e2e_typing_script(const std::filesystem::path& root, const std::string& keys,
                              const std::string& then);

} // namespace e2e
