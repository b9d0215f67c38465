#pragma once

namespace qt_bench {

// How many times operator new has run in this program; a benchmark linking
// allocation_count.cpp reads it before and after its loop.
long allocation_count();

} // namespace qt_bench
