#pragma once

#include <string>

#include "make_test_disc/test_xbe.h"

// The record of values the maker placed in the executable and where the extraction writes
// them: one form per value, read back from the built executable, so that a check outside
// the program can find each in the extracted data folder.
//   (placed (address 0x1c1f94) (file "tables/options.sexp") (row option 0) (key style) (value 3))
// The text ends with a newline; it names at least 30 values.
std::string test_disc_placements_text(const TestXbe& xbe);
