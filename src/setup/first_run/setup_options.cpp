/*
 * Turns a build stamp into the footer's label: "b12 1.4 rc" gives "v1.4 rc".
 */
#include "setup/first_run/setup_options.h"

std::string setup_version_label(const std::string& build_stamp)
{
    const std::size_t space = build_stamp.find(' ');
    return "v" + (space == std::string::npos ? build_stamp : build_stamp.substr(space + 1));
}
