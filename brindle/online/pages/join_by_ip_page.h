#pragma once

#include <string_view>

struct PageContext;
struct PageView;

// A direct join by address and port, its progress, and "No Server Found" while the last
// failure names the typed target.
PageView build_join_by_ip_page(const PageContext& context);
// Whether the failure text names target as a whole address: the byte before a match is
// not a letter, digit, "." or "-", and the byte after it is not a digit.
bool failure_names_target(std::string_view failure, std::string_view target);
