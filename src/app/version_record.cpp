/*
 * Holds the build's fixed identity and joins it into a stamp; an empty date or commit is left out
 * together with its space.
 */
#include "app/version_record.h"

namespace {

constexpr VersionRecord kThisBuild = {"0.2.0", "98a98c7", "2026-11-13", true};

} // namespace

const VersionRecord& version_record()
{
    return kThisBuild;
}

std::string build_stamp()
{
    const VersionRecord& record = version_record();
    std::string stamp = "Quarrytide ";
    stamp += record.version;
    for (std::string_view part : {record.date, record.commit}) {
        if (!part.empty()) {
            stamp += ' ';
            stamp += part;
        }
    }
    return stamp;
}
