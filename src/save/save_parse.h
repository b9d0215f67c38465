#pragma once

#include <string>
#include <string_view>

struct SaveSnapshot;

// Reads a story save text into the snapshot: every form in document order over a fresh
// snapshot's values, then the count of forms. True marks the snapshot in use. False
// gives one message; a text that does not parse leaves the snapshot as it was passed,
// any other failure leaves it partly read and not in use.
bool save_parse(std::string_view text, SaveSnapshot& snapshot, std::string& error);
