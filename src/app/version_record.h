#pragma once

#include <string>
#include <string_view>

// The build's identity, fixed when it is built.
struct VersionRecord {
    std::string_view version;
    std::string_view commit; // short source revision
    std::string_view date;   // YYYY-MM-DD
    bool release = false;
};

const VersionRecord& version_record();

// "Quarrytide <version> [<date>] [<commit>]": the line every run log starts with.
std::string build_stamp();
