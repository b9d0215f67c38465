/*
 * Builds a name with n in plain decimal, unpadded: 12 ends in "_12".
 */
#include "model/part_pack_name.h"

std::string part_pack_name(std::string_view prefix, int n)
{
    return std::string(prefix) + "_" + std::to_string(n);
}
