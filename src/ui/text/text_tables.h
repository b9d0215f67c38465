#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "sexp/sexp_document.h"

// The run's message texts by id, built on the first lookup. Loaded is set before the file
// is read, so a file that fails is never tried again. The texts point into the parsed files,
// which the table keeps, so building it copies no text.
struct MessageTable {
    bool loaded = false;
    // text/strings.sexp was found damaged and that was said; its readers say it once.
    bool failure_told = false;
    std::vector<bsexp::SexpDocument> files;
    std::unordered_map<std::uint32_t, std::string_view> texts;
};

// The scene texts' talk-script names by id, read once like the messages.
struct SceneTextTable {
    bool loaded = false;
    // A scene text's talk failed to compile and that was said: once a run.
    bool failure_told = false;
    std::map<std::int32_t, std::string> scripts;
};
