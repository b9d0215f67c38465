#pragma once

#include <string>
#include <string_view>

// The pack of a part or paint class: the prefix, an underscore and n ("leg_3").
std::string part_pack_name(std::string_view prefix, int n);
