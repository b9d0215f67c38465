/*
 * Collects assets and files from fixtures and turns them into the file list of a disc copy.
 * place_asset appends an asset's bytes to one of the containers or passes them to add_file as a
 * loose file, and remembers the row; add_asset does the same with a row it picks. finish then
 * writes the container names and the asset rows into the executable, has that laid out, and lists
 * executable, containers and loose files in this order. The first failure is kept and blocks
 * further additions, so fixtures must all have run before finish is called.
 */
#include "make_test_disc/test_disc.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kDiscCatalogueOwner = "catalogue";
constexpr std::uint32_t kDiscContainerAlignment = 16;
constexpr std::uint32_t kDiscTextureSetKind = 3;

// Made-up container names, lower case as the executable spells its paths.
constexpr const char* kDiscBinlinkNames[kTestDiscBinlinks] = {
    "sys",   "menu",  "font",   "tex",   "model", "motion", "stage", "sound",
    "voice", "event", "effect", "pilot", "frame", "arms",   "nav",   "misc",
};

// Changes ASCII letters only, so the result doesn't depend on the locale. The upper-cased path is
// the key under which add_file and has_file compare names.
std::string disc_upper(std::string text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::string disc_lower(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The name is lowered first, so the input's case doesn't matter: BINLINK gives BinLink and STAGE
// gives Stage.
std::string disc_folder_case(const std::string& name)
{
    const std::string lower = disc_lower(name);
    if (lower == "media")
        return "Media";
    if (lower == "binlink")
        return "BinLink";
    std::string out = lower;
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z')
        out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

} // namespace

// Example: d:\media\stage\a.bin loses its first three characters, becomes media/stage/a.bin and
// comes out as Media/Stage/a.bin.
std::string test_disc_stored_path(const std::string& xbox_path)
{
    std::string path = xbox_path;
    // The third character goes with the drive, as it is taken to be the separator.
    if (path.size() >= 4 && path[1] == ':')
        path = path.substr(3);
    std::replace(path.begin(), path.end(), '\\', '/');
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        // Empty names are skipped, so doubled, leading and trailing slashes vanish.
        if (slash > start)
            names.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!out.empty())
            out += '/';
        // The last name is the file and keeps its case; the names before it are folders.
        out += i + 1 < names.size() ? disc_folder_case(names[i]) : names[i];
    }
    return out;
}

TestDisc::TestDisc()
{
    for (int k = 0; k < kTestDiscBinlinks; ++k)
        binlinks_[k] = kDiscBinlinkNames[k];
}

// Later messages are dropped, as they often just follow from the first. It returns false so that
// callers can return its result directly.
bool TestDisc::fail(std::string message)
{
    if (error_.empty())
        error_ = "test disc: " + std::move(message);
    return false;
}

int TestDisc::add_asset(const std::string& owner, TestAsset asset)
{
    // Rows taken through place_asset are passed over: with rows 0 and 1 in use the asset gets row
    // 2. next_row_ stays on the row just handed out, and the next call steps past it.
    while (next_row_ < kTestDiscAssetRows && assets_.contains(next_row_))
        ++next_row_;
    if (next_row_ >= kTestDiscAssetRows) {
        fail(owner + " adds an asset, but all " + std::to_string(kTestDiscAssetRows) +
             " catalogue rows are used");
        return -1;
    }
    const int row = next_row_;
    return place_asset(owner, row, std::move(asset)) ? row : -1;
}

bool TestDisc::place_asset(const std::string& owner, int row, TestAsset asset)
{
    if (!ok())
        return false;
    const std::string what = owner + "'s catalogue row " + std::to_string(row);
    if (row < 0 || row >= kTestDiscAssetRows)
        return fail(what + " is outside the " + std::to_string(kTestDiscAssetRows) + " rows");
    if (const auto taken = places_.find(row); taken != places_.end())
        return fail(owner + " adds catalogue row " + std::to_string(row) + ", which " + taken->second.owner +
                    " added already");
    // finish marks rows without an asset with this kind, so an asset carrying it would look like
    // an unused row.
    if (asset.kind == kTestDiscUnusedKind)
        return fail(what + " has the unused rows' kind");
    // An asset may also have no values; its row then holds 0 in place of their address.
    const std::size_t values = asset.kind == kDiscTextureSetKind ? 2 : 3;
    if (!asset.values.empty() && asset.values.size() != values)
        return fail(what + " has " + std::to_string(asset.values.size()) + " values, not " +
                    std::to_string(values));
    if (asset.binlink >= kTestDiscBinlinks)
        return fail(what + " names container " + std::to_string(asset.binlink));

    AssetPlace place{owner, 0};
    if (asset.binlink >= 0) {
        std::vector<std::uint8_t>& container = containers_[asset.binlink];
        // Rounds the start up to a multiple of 16: a container of 21 bytes is padded with 11 zeros
        // and the asset starts at 32, while one of 32 bytes needs no padding.
        const std::size_t at = (container.size() + kDiscContainerAlignment - 1) / kDiscContainerAlignment *
                               kDiscContainerAlignment;
        container.resize(at, 0);
        container.insert(container.end(), asset.bytes.begin(), asset.bytes.end());
        place.offset = static_cast<std::uint32_t>(at);
    } else {
        if (asset.path.empty())
            return fail(what + " is a loose file without a path");
        // The bytes are copied, not moved, because finish still reads the asset's size for its
        // row.
        if (!add_file(owner, test_disc_stored_path(asset.path), asset.bytes))
            return false;
    }
    // Recorded after the last check, so a refused asset leaves no row behind. The asset is moved
    // last because the steps above still read it.
    places_.emplace(row, std::move(place));
    assets_.emplace(row, std::move(asset));
    return true;
}

bool TestDisc::add_file(const std::string& owner, const std::string& path, std::vector<std::uint8_t> bytes)
{
    if (!ok())
        return false;
    // Refuses any path containing two dots in a row, even within a name, so a stored path can't
    // lead out of the copy's top folder.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos ||
        path.find('\\') != std::string::npos)
        return fail(owner + " adds a file at \"" + path + "\", which isn't a stored path");
    const std::string key = disc_upper(path);
    // The executable and the containers are added by finish. The comparison ignores case, so
    // media/binlink/SYS.BIN is refused as well.
    bool reserved = key == "DEFAULT.XBE";
    for (const std::string& name : binlinks_)
        reserved = reserved || key == disc_upper(kTestDiscBinlinkFolder + name + ".bin");
    if (reserved)
        return fail(owner + " adds " + path + ", which the catalogue writes");
    if (const auto taken = file_owners_.find(key); taken != file_owners_.end())
        return fail(owner + " adds " + path + ", which " + taken->second + " added already");
    file_owners_.emplace(key, owner);
    files_.push_back({path, std::move(bytes)});
    return true;
}

bool TestDisc::has_file(const std::string& path) const
{
    return file_owners_.count(disc_upper(path)) != 0;
}

// Works once per disc: a second call would write the same table addresses again, which the
// executable refuses. The results of the single writes aren't checked here, as a failure is kept
// in xbe_ and makes xbe_.finish return false.
bool TestDisc::finish(std::vector<TestDiscFile>& files)
{
    if (!ok())
        return false;
    for (int k = 0; k < kTestDiscBinlinks; ++k) {
        const std::uint32_t name =
            xbe_.add_string(kDiscCatalogueOwner, "d:\\media\\binlink\\" + binlinks_[k] + ".bin");
        // Container 15, the last, has its entry at 0x1C3E98 + 8 * 15 = 0x1C3F10.
        const std::uint32_t entry =
            kTestDiscBinlinkTable + kTestDiscBinlinkEntrySize * static_cast<std::uint32_t>(k);
        xbe_.poke_u32(kDiscCatalogueOwner, entry, name);
        // Writing the zero also claims the entry's second half, so no fixture's value can share
        // it.
        xbe_.poke_u32(kDiscCatalogueOwner, entry + 4, 0);
    }
    // Whole rows, so a fixture that strays into the catalogue is refused.
    for (int row = 0; row < kTestDiscAssetRows; ++row) {
        // An unused row: no path, size 0, the unused kind, no values, no container and offset 0.
        // The container field equals a binlink of -1 cast to unsigned.
        std::uint32_t fields[6] = {0, 0, kTestDiscUnusedKind, 0, 0xFFFFFFFF, 0};
        if (const auto asset = assets_.find(row); asset != assets_.end()) {
            const TestAsset& a = asset->second;
            std::uint32_t values = 0;
            if (!a.values.empty()) {
                std::vector<std::uint8_t> bytes;
                for (const std::int32_t v : a.values) {
                    for (int i = 0; i < 4; ++i)
                        bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
                }
                // The values are stored as little-endian 32-bit numbers, aligned to 4 bytes from
                // the section's start, and the row holds their address.
                values = xbe_.add_pool_bytes(kDiscCatalogueOwner, bytes, 4);
            }
            fields[0] = a.path.empty() ? 0 : xbe_.add_string(kDiscCatalogueOwner, a.path);
            fields[1] = static_cast<std::uint32_t>(a.bytes.size());
            fields[2] = a.kind;
            fields[3] = values;
            fields[4] = static_cast<std::uint32_t>(a.binlink);
            // Stays 0 for a loose file, which has no container to be offset in.
            fields[5] = places_.at(row).offset;
        }
        std::vector<std::uint8_t> bytes;
        for (const std::uint32_t f : fields) {
            for (int i = 0; i < 4; ++i)
                bytes.push_back(static_cast<std::uint8_t>(f >> (8 * i)));
        }
        // Row 2 goes to 0x285D58 + 24 * 2 = 0x285D88.
        xbe_.poke_bytes(kDiscCatalogueOwner,
                        kTestDiscAssetTable + kTestDiscAssetRowSize * static_cast<std::uint32_t>(row), bytes);
    }
    TestDiscFile xbe_file{"default.xbe", {}};
    if (!xbe_.finish(xbe_file.bytes))
        return false;
    // The caller's list is replaced after the executable succeeded, so a failure leaves it as it
    // was.
    files.clear();
    files.push_back(std::move(xbe_file));
    for (int k = 0; k < kTestDiscBinlinks; ++k)
        files.push_back({kTestDiscBinlinkFolder + binlinks_[k] + ".bin", containers_[k]});
    std::vector<TestDiscFile> loose = files_;
    // Sorting by path keeps the list independent of the order in which fixtures added their files.
    // Paths are unique, so there are no ties.
    std::sort(loose.begin(), loose.end(),
              [](const TestDiscFile& a, const TestDiscFile& b) { return a.path < b.path; });
    files.insert(files.end(), loose.begin(), loose.end());
    return true;
}
