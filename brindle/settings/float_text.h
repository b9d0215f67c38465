#pragma once

#include <string>

// Text forms of floats in the framework's files; both are independent of the locale.

// General notation with six significant digits, as printf's %g of the widened value
// (1 -> "1", 0.15 -> "0.15", 0.00001 -> "1e-05", 1234567 -> "1.23457e+06").
std::string float_text_g6(float value);

// A text that reads back as a float, and as exactly this float: %g with six digits
// when that is exact, else with more (up to the nine that always suffice); a
// whole-number result gets ".0" so that it is never taken for an int.
std::string float_text_exact(float value);
