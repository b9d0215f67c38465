#pragma once

#include <string>

// Creates the folder and every missing folder above it. False for an empty path or
// when the file system reports an error (an existing folder is no error).
bool ensure_parent_folders(const std::string& folder);
