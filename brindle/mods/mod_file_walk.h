#pragma once

#include <filesystem>
#include <functional>

// Visits every regular file below folder, at any depth, in the order the file system
// lists the entries; links to folders are not followed, and a link counts as what it
// points to. A linked file, and folder itself when it is a link, are used only when they
// resolve inside mod_folder: mods come from outside and must not reach other files.
// Whatever cannot be opened or read is skipped. Each path is folder followed by the
// entry's path below it.
void walk_mod_files(const std::filesystem::path& folder, const std::filesystem::path& mod_folder,
                    const std::function<void(const std::filesystem::path&)>& visit);
