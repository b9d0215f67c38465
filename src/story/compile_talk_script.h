#pragma once

#include <map>
#include <string>
#include <string_view>

#include "sexp/sexp_ref.h"

struct FontAtlas;
struct TalkScript;

// Compiles talk script name from the scripts and text files of its group under the data
// folder, encoding its texts once; false with the reason, the script then unchanged.
bool compile_talk_script(TalkScript& out, const FontAtlas& font, const std::string& data_folder,
                         std::string_view name, std::string& error);

// Appends the op of one op form (and a text op's encoded text); forms of other heads add
// nothing.
void read_talk_op(TalkScript& script, const FontAtlas& font, const std::map<std::string, std::string>& texts,
                  bsexp::SexpRef form);
