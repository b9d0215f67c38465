#pragma once

#include <cstdint>
#include <string>

struct SampleDataOptions {
    std::string folder;
    std::uint32_t seed = 1;
    int scale = 0; // extra texture sets of 15 pictures each, for the cook's benchmarks
};

// Writes a made-up extracted data folder into options.folder, which must be missing or
// empty (a folder with anything in it is left untouched). manifest.sexp comes last. On
// success summary holds the one line to print.
bool make_sample_data(const SampleDataOptions& options, std::string& summary, std::string& error);
