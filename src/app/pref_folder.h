#pragma once

#include <string>

// The program's SDL preference folder, ending in a separator; empty when SDL can't give
// one. SDL creates the folder when it is missing.
std::string pref_folder();
