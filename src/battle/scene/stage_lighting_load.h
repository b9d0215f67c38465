#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "battle/scene/stage_lighting.h"
#include "sexp/sexp.h"

struct PackFile;

// Reads tables/stage_lighting.sexp from the core pack into lighting; false only when the
// table is missing or cannot be parsed (the pack's text in error). Missing keys write
// their fallbacks; a selector outside 0..7 leaves every record as it was.
bool stage_lighting_load(const PackFile& core, StageLighting& lighting, std::string& error);

// The forms of a parsed lighting table into lighting.
void stage_lighting_read(const bsexp::SexpDocument& doc, StageLighting& lighting);

// Children 1, 2 and 3 of a list as floats; a missing or unreadable child gives 0.
void lighting_float3_read(bsexp::SexpRef list, float out[3]);

// An integer field's text by base detection (0x hexadecimal, a leading 0 octal, else
// decimal), as the C library's unsigned and signed conversions read it, kept to 32 bits;
// text that is not a number reads as 0.
std::uint32_t lighting_unsigned_value(std::string_view text);
std::int32_t lighting_signed_value(std::string_view text);
