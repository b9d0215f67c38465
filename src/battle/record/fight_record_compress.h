#pragma once

#include <string>
#include <string_view>

#include "battle/record/fight_record_steps.h"

// The step block of a plain record, when its header and block are whole enough to use.
FightRecordSteps fight_record_find_steps(std::string_view record);
// The packed form of a complete plain record: step inputs as delta-coded byte planes, then
// one LZ4 block. Empty when compression fails.
std::string fight_record_compress(std::string_view record);
// Either form back to the plain record; false with the reason in error.
bool unpack_fight_record(std::string_view input, std::string& output, std::string& error);
