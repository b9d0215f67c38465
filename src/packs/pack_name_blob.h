#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// The name blob under construction: starts with one NUL so offset 0 is the empty name.
struct PackNameBlob {
    std::string bytes = std::string(1, '\0');
    std::map<std::string, std::uint32_t, std::less<>> offsets;
};

// Offset of name in the blob, appending it (with its NUL) the first time.
std::uint32_t pack_name_intern(PackNameBlob& blob, std::string_view name);
