#include "packs/source_stamp.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "base/plain_name.h"
#include "packs/hash_bytes64.h"
#include "packs/mapped_file.h"
#include "packs/pack_file.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

bool source_file_stamp(const std::string& path, SourceStamp& stamp, bool with_hash)
{
    // One stat gives both size and time; only equality of times stamped with this same
    // function matters, so the raw nanosecond count serves as the clock.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    stamp.size = static_cast<std::uint64_t>(status.st_size);
    stamp.modification_time =
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    stamp.content_hash = 0;
    if (!with_hash) {
        return true;
    }
    // Hashed straight from a mapping: a large data file needs no buffer of its size, whose
    // allocation could fail.
    // A file that grew since its size was taken is hashed over that size, so the stamp
    // stays one consistent record; one that shrank can't be read whole.
    MappedFile mapping;
    switch (mapping.map(path)) {
    case MappedFile::Result::ok:
        if (mapping.size() < stamp.size) {
            return false;
        }
        stamp.content_hash = hash_bytes64(mapping.data(), stamp.size);
        return true;
    case MappedFile::Result::empty:
        if (stamp.size != 0) {
            return false;
        }
        stamp.content_hash = hash_bytes64("", 0);
        return true;
    default:
        return false;
    }
}

bool pack_file_check_sources(const PackFile& pack, const std::string& data_folder)
{
    const std::uint32_t count = pack.source_count();
    if (count == 0) {
        return true;
    }
    struct Refreshed {
        std::uint32_t index;
        PackSourceRecord record;
    };
    std::vector<Refreshed> refreshed;
    std::string path;
    for (std::uint32_t i = 0; i < count; ++i) {
        const PackSourceRecord& record = pack.sources[i];
        const char* name = pack_file_name_at(pack, record.name_offset);
        // Never look outside the data folder for a name a damaged pack carries.
        if (!is_plain_relative_name(name)) {
            return false;
        }
        path.assign(data_folder).append("/").append(name);
        SourceStamp stamp;
        if (!source_file_stamp(path, stamp, false) || stamp.size != record.size) {
            return false;
        }
        if (stamp.modification_time == record.modification_time) {
            continue;
        }
        if (!source_file_stamp(path, stamp, true) || stamp.content_hash != record.content_hash) {
            return false;
        }
        Refreshed fresh{i, record};
        fresh.record.modification_time = stamp.modification_time;
        refreshed.push_back(fresh);
    }
    if (refreshed.empty()) {
        return true;
    }
    // Best effort: when the write-back fails the next check hashes the file again.
    FileHandle file(std::fopen(pack.path.c_str(), "r+b"));
    if (!file) {
        return true;
    }
    for (const Refreshed& fresh : refreshed) {
        std::uint64_t offset = pack.header->source_table_offset + kPackSourceRecordSize * fresh.index;
        if (::fseeko(file.get(), static_cast<off_t>(offset), SEEK_SET) != 0) {
            break;
        }
        if (std::fwrite(&fresh.record, sizeof fresh.record, 1, file.get()) != 1) {
            break;
        }
    }
    return true;
}
