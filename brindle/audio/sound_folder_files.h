#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The sound files directly in folder, in the order the file system lists them: regular
// files (a link is followed to decide) whose extension, ASCII letters lower-cased, is
// ".wav" or ".ogg". A link that leads outside the folder is left out and named in
// refusals. A folder that is missing or cannot be listed gives what was listed so far.
std::vector<std::filesystem::path> sound_folder_files(const std::filesystem::path& folder,
                                                      std::vector<std::string>& refusals);

// The refusal message for an entry that is a link leading outside its folder.
std::string sound_link_refusal(const std::filesystem::path& entry, const std::filesystem::path& folder);
