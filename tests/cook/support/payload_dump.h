#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace cook_test {

// The payload read back by payload_dump.py ("stage", "collision", "motion" or "fighter"):
// its lines, "bytes N" first; one line "payload: ..." when the script refused it.
std::vector<std::string> python_dump(std::string_view kind, const std::vector<std::uint8_t>& payload);

// Every expected line occurs in lines, in this order (other lines may come between).
::testing::AssertionResult holds_in_order(const std::vector<std::string>& lines,
                                          const std::vector<std::string>& expected);

} // namespace cook_test
