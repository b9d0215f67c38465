#include "packs/pack_writer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "base/whole_file_write.h"
#include "packs/pack_check.h"
#include "packs/pack_name_blob.h"
#include "packs/source_stamp.h"

namespace {

std::uint64_t round_up(std::uint64_t value)
{
    return (value + kPackDataAlignment - 1) / kPackDataAlignment * kPackDataAlignment;
}

} // namespace

bool write_pack_file(const PackBuilder& builder, const std::string& path, const std::string& data_folder,
                     std::uint64_t plan_hash, std::uint64_t& file_size, std::string& error)
{
    std::vector<std::string> source_names = builder.sources;
    std::sort(source_names.begin(), source_names.end());
    source_names.erase(std::unique(source_names.begin(), source_names.end()), source_names.end());

    PackNameBlob blob;
    std::vector<PackSourceRecord> sources;
    sources.reserve(source_names.size());
    for (const std::string& name : source_names) {
        std::string source_path = data_folder + "/" + name;
        SourceStamp stamp;
        if (!source_file_stamp(source_path, stamp, true)) {
            error = "can't read " + source_path;
            return false;
        }
        PackSourceRecord record{};
        record.name_offset = pack_name_intern(blob, name);
        record.size = stamp.size;
        record.modification_time = stamp.modification_time;
        record.content_hash = stamp.content_hash;
        sources.push_back(record);
    }

    std::vector<PackEntryRecord> entries;
    entries.reserve(builder.entries.size());
    for (const PackBuilderEntry& pending : builder.entries) {
        PackEntryRecord record = pending.record;
        record.name_offset = pack_name_intern(blob, pending.name);
        record.data_size = pending.data.size();
        entries.push_back(record);
    }

    PackHeader header{};
    std::memcpy(header.magic, kPackMagic, sizeof header.magic);
    header.version = kPackVersion;
    header.entry_count = static_cast<std::uint32_t>(entries.size());
    header.source_count = static_cast<std::uint32_t>(sources.size());
    header.entry_table_offset = kPackHeaderSize;
    header.source_table_offset = header.entry_table_offset + kPackEntryRecordSize * entries.size();
    header.name_blob_offset = header.source_table_offset + kPackSourceRecordSize * sources.size();
    header.name_blob_size = blob.bytes.size();
    header.plan_hash = plan_hash;

    const std::uint64_t data_start = round_up(header.name_blob_offset + header.name_blob_size);
    std::uint64_t cursor = data_start;
    for (PackEntryRecord& record : entries) {
        record.data_offset = cursor;
        cursor = round_up(cursor + record.data_size);
    }
    header.file_size = cursor;

    // The whole image goes out through the shared writer: a temporary of this call's own
    // beside the target renamed into place, so racing writers of one path each rename a whole
    // pack and a killed write leaves only its temporary behind. It isn't flushed on its own:
    // the cook syncs its folder once after its last pack, and a pack a crash tore before
    // that never matches its check.
    std::string image;
    try {
        image.assign(header.file_size, '\0');
    } catch (const std::bad_alloc&) {
        error = "can't write " + path + ": no memory for " + std::to_string(header.file_size) + " bytes";
        return false;
    }
    std::memcpy(image.data(), &header, sizeof header);
    if (!entries.empty()) {
        std::memcpy(image.data() + header.entry_table_offset, entries.data(),
                    entries.size() * sizeof entries[0]);
    }
    if (!sources.empty()) {
        std::memcpy(image.data() + header.source_table_offset, sources.data(),
                    sources.size() * sizeof sources[0]);
    }
    std::memcpy(image.data() + header.name_blob_offset, blob.bytes.data(), blob.bytes.size());
    for (std::size_t i = 0; i < builder.entries.size(); ++i) {
        const std::vector<std::uint8_t>& data = builder.entries[i].data;
        if (!data.empty()) {
            std::memcpy(image.data() + entries[i].data_offset, data.data(), data.size());
        }
    }
    // The check goes after the pack: a pack without its check is cooked again, never trusted.
    if (!write_file_whole_unsynced(path, image, error) || !write_pack_check(path, image, error)) {
        return false;
    }
    file_size = header.file_size;
    return true;
}
