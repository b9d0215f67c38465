#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "make_test_disc/test_xbe.h"

// Where the executable keeps its catalogue: the container names and the asset rows.
inline constexpr std::uint32_t kTestDiscBinlinkTable = 0x1C3E98;
inline constexpr std::uint32_t kTestDiscBinlinkEntrySize = 8;
inline constexpr int kTestDiscBinlinks = 16;
inline constexpr std::uint32_t kTestDiscAssetTable = 0x285D58;
inline constexpr std::uint32_t kTestDiscAssetRowSize = 24;
inline constexpr int kTestDiscAssetRows = 1927;
// The kind of a row no fixture uses; no family takes it.
inline constexpr std::uint32_t kTestDiscUnusedKind = 0x7FFFFFFF;
// Containers are stored under this folder, in another letter case than the executable's paths.
inline constexpr const char* kTestDiscBinlinkFolder = "Media/BinLink/";

// One asset a fixture adds to the catalogue.
struct TestAsset {
    std::uint32_t kind = 0;
    // The Xbox path the row names (d:\media\...); a loose asset is stored there.
    std::string path;
    std::vector<std::uint8_t> bytes;
    int binlink = -1;                 // container 0..15; negative: a loose file at path
    std::vector<std::int32_t> values; // none, or two (kind 3) or three
};

// One file of the made-up copy, by its stored path (with '/').
struct TestDiscFile {
    std::string path;
    std::vector<std::uint8_t> bytes;
};

// The made-up copy of the game: its executable, the catalogue and the containers and loose
// files it names. Fixtures add to it by owner; the first failure is kept.
class TestDisc {
public:
    TestDisc();

    TestXbe& xbe() { return xbe_; }
    const TestXbe& xbe() const { return xbe_; }
    // Container names, without folder and extension.
    const std::array<std::string, kTestDiscBinlinks>& binlinks() const { return binlinks_; }

    // The next unused catalogue row gets the asset; its number, or -1 after a failure.
    int add_asset(const std::string& owner, TestAsset asset);
    // Catalogue row `row` gets the asset.
    bool place_asset(const std::string& owner, int row, TestAsset asset);
    // A file the catalogue doesn't name, by its stored path (under the copy's top).
    bool add_file(const std::string& owner, const std::string& path, std::vector<std::uint8_t> bytes);
    // Whether a family added a file at the path already (letter case aside, as the disc reads).
    bool has_file(const std::string& path) const;

    // Writes the catalogue into the executable and returns every file of the copy:
    // default.xbe first, then the containers, then the loose files, by stored path.
    bool finish(std::vector<TestDiscFile>& files);

    // The catalogue rows that fixtures added, by row number.
    const std::map<int, TestAsset>& assets() const { return assets_; }
    bool ok() const { return error_.empty() && xbe_.ok(); }
    std::string error() const { return error_.empty() ? xbe_.error() : error_; }

private:
    struct AssetPlace {
        std::string owner;
        std::uint32_t offset = 0; // inside its container
    };

    bool fail(std::string message);

    TestXbe xbe_;
    std::array<std::string, kTestDiscBinlinks> binlinks_;
    std::array<std::vector<std::uint8_t>, kTestDiscBinlinks> containers_;
    std::map<int, TestAsset> assets_;
    std::map<int, AssetPlace> places_;
    std::map<std::string, std::string> file_owners_; // by upper-cased stored path
    std::vector<TestDiscFile> files_;
    int next_row_ = 0;
    std::string error_;
};

// The stored path of an Xbox path: drive dropped, '/' between names, folders in mixed case
// (media -> Media, binlink -> BinLink, other folders capitalised), the file name as given.
std::string test_disc_stored_path(const std::string& xbox_path);
