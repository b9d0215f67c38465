#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// Appends printf-style text to out, cut at Capacity - 1 bytes: the developer trace lines
// are short and a cut line is better than none.
template <std::size_t Capacity = 400, typename... Values>
void append_formatted(std::string& out, const char* format, Values... values)
{
    char line[Capacity];
    const int n = std::snprintf(line, sizeof line, format, values...);
    if (n > 0)
        out.append(line, std::size_t(n) < sizeof line ? std::size_t(n) : sizeof line - 1);
}
