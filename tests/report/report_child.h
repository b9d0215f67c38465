#pragma once

#include <functional>
#include <string>

namespace report_test {

// The report system reads its environment once per process: each case runs in a child,
// which hands back what it saw as text (" (child failed)" added when it did not end well).
std::string in_child(const std::function<std::string()>& body);
// Sets the variable, or unsets it for null.
void set_env(const char* name, const char* value);

} // namespace report_test
