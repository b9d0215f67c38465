/*
 * Saves a fight record through write_file_whole and puts "fight record: " before its failure
 * reason.
 */
#include "battle/record/fight_record_file.h"

#include "base/whole_file_write.h"

bool fight_record_save(const std::string& path, std::string_view record, std::string& error)
{
    if (!write_file_whole(path, record, error)) {
        error = "fight record: " + error;
        return false;
    }
    return true;
}
