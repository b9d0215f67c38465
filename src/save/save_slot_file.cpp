/*
 * Builds a slot's path, reads that file whole as bytes and hands the text to the parser.
 */
#include "save/save_slot_file.h"

#include <fstream>
#include <iterator>

#include "save/save_parse.h"
#include "save/save_snapshot.h"

std::string save_slot_path(const std::string& folder, std::int32_t slot)
{
    return folder + "/slot" + std::to_string(slot) + ".sexp";
}

std::int32_t save_read_file(const std::string& folder, std::int32_t slot, SaveSnapshot& snapshot,
                            std::string& error)
{
    const std::string path = save_slot_path(folder, slot);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "can't open " + path;
        return kSaveSlotMissing;
    }
    // The parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!save_parse(text, snapshot, error))
        return kSaveSlotDamaged;
    // Reached only after a successful parse.
    snapshot.in_use = true;
    return kSaveSlotRead;
}
