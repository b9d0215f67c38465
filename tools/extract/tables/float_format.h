#pragma once

#include <string>

namespace extract {

// The shortest "%.*g" text, at precision 6 to 9, that reads back to the float's exact bits
// (precision 9 when none does, as for a NaN with a payload). Made without the C locale.
std::string format_float_shortest(float value);

// printf "%.9g" of the value widened to double (0.1 gives 0.100000001, -0 gives -0), made
// without the C locale.
std::string format_float_g9(float value);

} // namespace extract
