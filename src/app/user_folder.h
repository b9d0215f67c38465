#pragma once

#include <string>

// Moves the user folder of the game's older name into the program's own folder when the
// latter is still empty. Returns the message to log, or empty when there was nothing to do.
std::string migrate_user_folder();

// The same for a given pref folder (ending in a separator); the old folder is looked for
// beside its organisation folder.
std::string migrate_user_folder_to(const std::string& pref);
