#pragma once

#include <string>
#include <string_view>

// The file of pack name in the packs folder: folder + "/" + name + ".pack".
inline std::string pack_file_path(std::string_view packs_folder, std::string_view name)
{
    std::string path;
    path.reserve(packs_folder.size() + name.size() + 6);
    path.append(packs_folder).append("/").append(name).append(".pack");
    return path;
}
