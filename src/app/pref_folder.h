#pragma once

#include <string>

// The folder that holds the data of the user's programs, as the XDG rules name it:
// XDG_DATA_HOME when it is an absolute path, else HOME + "/.local/share" when HOME is
// one; empty when neither is (a relative or empty value is ignored, never taken relative
// to the current folder). Arguments are the two variables' values, null when unset.
std::string user_data_home(const char* xdg_data_home, const char* home);

// The program's preference folder, user_data_home + "/Quarrytide/Quarrytide/", ending in a
// separator and created when missing; empty when there is no absolute user folder or it
// can't be created.
std::string pref_folder();
