/*
 * Builds a disc partition in memory from a flat list of paths and bytes. The paths first become a
 * tree of nodes; a layout pass then gives each directory table and file its sector, and a write
 * pass copies everything into one buffer. Layout has to finish before writing starts, because a
 * directory entry stores the sector and size of its child and the buffer is sized from the final
 * sector count. Nodes only point at the caller's file bytes, so the list must stay unchanged
 * during the build.
 */
#include "make_test_disc/xdvdfs_image.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace {

constexpr char kXdvdfsMagic[] = "MICROSOFT*XBOX*MEDIA";
// Leaves out the array's terminating NUL.
constexpr std::size_t kXdvdfsMagicSize = 20;
// 0x7EC is 2028, so the 20 bytes end exactly at the 2048-byte sector's end.
constexpr std::size_t kXdvdfsSecondMagic = 0x7EC;
// Two 16-bit links, a 32-bit sector, a 32-bit size, an attribute byte and a name length byte: 2 +
// 2 + 4 + 4 + 1 + 1.
constexpr std::size_t kXdvdfsEntryHead = 14;
constexpr std::uint8_t kXdvdfsDirectory = 0x10;
constexpr std::uint8_t kXdvdfsArchive = 0x20;
// The name length is stored in one byte.
constexpr std::size_t kXdvdfsMaxName = 255;

// Folding up rather than down affects the order: '_' sorts after 'Z' but before 'a', so "a_b"
// comes after "aab" here. Bytes outside a-z are kept as they are.
std::string xdvdfs_key(const std::string& name)
{
    std::string key = name;
    for (char& c : key) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return key;
}

struct XdvdfsNode {
    std::string name;
    bool dir = true;
    const std::vector<std::uint8_t>* data = nullptr;
    std::map<std::string, std::unique_ptr<XdvdfsNode>> children; // by upper-cased name: the tree's order
    // Counted from the partition's start; 0 when size is 0.
    std::uint32_t sector = 0;
    // Bytes: the exact length for a file, whole sectors for a directory's table.
    std::uint32_t size = 0;
    // The table: children in the order they are stored, and their byte offsets.
    std::vector<XdvdfsNode*> stored;
    std::vector<std::uint32_t> offsets;
    std::vector<int> left, right; // indexes into stored, -1 none
};

// Rounds up to 4 bytes, since links count in 4-byte units: an 11-character name takes 14 + 11 =
// 25, stored as 28.
std::uint32_t xdvdfs_entry_size(const XdvdfsNode& node)
{
    return static_cast<std::uint32_t>((kXdvdfsEntryHead + node.name.size() + 3) & ~std::size_t{3});
}

// Stores the middle name first and each half below it, so every search path is short.
int xdvdfs_place(XdvdfsNode& dir, const std::vector<XdvdfsNode*>& sorted, int lo, int hi)
{
    // The range is half-open, [lo, hi). For sorted A, B, C the stored order is B, A, C, with
    // left[0] = 1 and right[0] = 2.
    if (lo >= hi)
        return -1;
    const int mid = (lo + hi) / 2;
    const int at = static_cast<int>(dir.stored.size());
    dir.stored.push_back(sorted[mid]);
    dir.left.push_back(-1);
    dir.right.push_back(-1);
    const int left = xdvdfs_place(dir, sorted, lo, mid);
    const int right = xdvdfs_place(dir, sorted, mid + 1, hi);
    // Set by index after both calls, because the recursion grows these vectors and may move their
    // elements.
    dir.left[at] = left;
    dir.right[at] = right;
    return at;
}

// False when the table is too large for the 16-bit entry offsets.
bool xdvdfs_lay_table(XdvdfsNode& dir)
{
    std::vector<XdvdfsNode*> sorted;
    for (auto& [key, child] : dir.children)
        sorted.push_back(child.get());
    xdvdfs_place(dir, sorted, 0, static_cast<int>(sorted.size()));
    std::uint32_t at = 0;
    for (const XdvdfsNode* child : dir.stored) {
        const std::uint32_t length = xdvdfs_entry_size(*child);
        // An entry that would cross a sector moves to the next one: 28 bytes at 2040 would end at
        // 2067, so it goes to 2048. The longest entry is 272 bytes, so it fits in a sector.
        if (at / kXdvdfsSectorSize != (at + length - 1) / kXdvdfsSectorSize)
            at = (at / kXdvdfsSectorSize + 1) * kXdvdfsSectorSize;
        dir.offsets.push_back(at);
        at += length;
    }
    dir.size = (at + kXdvdfsSectorSize - 1) / kXdvdfsSectorSize * kXdvdfsSectorSize;
    // Offsets only rise, so checking the last one covers the table. The limit also keeps a link
    // from equaling 0xFFFF, which is how the fill bytes read.
    return dir.offsets.empty() || dir.offsets.back() / 4 < 0xFFFF;
}

// Rounds up: 0 bytes take 0 sectors, 2048 take 1 and 2049 take 2.
std::uint32_t xdvdfs_sectors(std::uint64_t bytes)
{
    return static_cast<std::uint32_t>((bytes + kXdvdfsSectorSize - 1) / kXdvdfsSectorSize);
}

// A directory's table, then what it holds in the tree's name order.
bool xdvdfs_allocate(XdvdfsNode& dir, std::uint32_t& next)
{
    if (!xdvdfs_lay_table(dir))
        return false;
    // The table's size depends only on the names, so its sectors can be reserved before the
    // children have theirs. With next at 33, a root holding one 3000-byte file gets sector 33, the
    // file gets 34 and 35, and next ends at 36.
    dir.sector = dir.size == 0 ? 0 : next;
    next += xdvdfs_sectors(dir.size);
    for (auto& [key, child] : dir.children) {
        if (child->dir) {
            if (!xdvdfs_allocate(*child, next))
                return false;
        } else {
            child->size = static_cast<std::uint32_t>(child->data->size());
            child->sector = child->size == 0 ? 0 : next;
            next += xdvdfs_sectors(child->size);
        }
    }
    return true;
}

// Stores the low byte first whatever the host's byte order.
void xdvdfs_put_u16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void xdvdfs_put_u32(std::uint8_t* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Needs the sectors, sizes and offsets set by xdvdfs_allocate, and a partition already sized to
// hold them all.
void xdvdfs_write(const XdvdfsNode& dir, std::vector<std::uint8_t>& partition)
{
    std::uint8_t* table = partition.data() + std::size_t{dir.sector} * kXdvdfsSectorSize;
    // Filled before the entries go in, so the gaps left at sector ends and after the last entry
    // keep 0xFF.
    if (dir.size != 0)
        std::memset(table, 0xFF, dir.size);
    for (std::size_t i = 0; i < dir.stored.size(); ++i) {
        const XdvdfsNode& child = *dir.stored[i];
        std::uint8_t* entry = table + dir.offsets[i];
        // 0 can mean "no child" because the entry at offset 0 is the tree's root, which no other
        // entry links to. A child at byte 2048 is stored as 512.
        xdvdfs_put_u16(entry, static_cast<std::uint16_t>(dir.left[i] < 0 ? 0 : dir.offsets[dir.left[i]] / 4));
        xdvdfs_put_u16(entry + 2,
                       static_cast<std::uint16_t>(dir.right[i] < 0 ? 0 : dir.offsets[dir.right[i]] / 4));
        xdvdfs_put_u32(entry + 4, child.sector);
        xdvdfs_put_u32(entry + 8, child.size);
        entry[12] = child.dir ? kXdvdfsDirectory : kXdvdfsArchive;
        entry[13] = static_cast<std::uint8_t>(child.name.size());
        std::memcpy(entry + kXdvdfsEntryHead, child.name.data(), child.name.size());
        // The entry's tail up to its 4-byte boundary is 0, not padding.
        std::memset(entry + kXdvdfsEntryHead + child.name.size(), 0,
                    xdvdfs_entry_size(child) - kXdvdfsEntryHead - child.name.size());
    }
    for (const auto& [key, child] : dir.children) {
        if (child->dir)
            xdvdfs_write(*child, partition);
        else if (child->size != 0)
            std::memcpy(partition.data() + std::size_t{child->sector} * kXdvdfsSectorSize,
                        child->data->data(), child->size);
    }
}

} // namespace

// On failure the partition is left as it was and error is set; on success error isn't touched.
bool build_xdvdfs_partition(const std::vector<TestDiscFile>& files, std::vector<std::uint8_t>& partition,
                            std::string& error)
{
    XdvdfsNode root;
    for (const TestDiscFile& file : files) {
        XdvdfsNode* dir = &root;
        std::size_t start = 0;
        while (true) {
            const std::size_t slash = file.path.find('/', start);
            const bool last = slash == std::string::npos;
            const std::string name = file.path.substr(start, last ? std::string::npos : slash - start);
            // An empty name comes from a leading, trailing or doubled slash, or from an empty
            // path.
            if (name.empty() || name.size() > kXdvdfsMaxName || name == "." || name == "..") {
                error = "test disc: " + file.path + " can't be stored in a disc image";
                return false;
            }
            // A name not seen before inserts a null pointer here, which is filled in below.
            std::unique_ptr<XdvdfsNode>& child = dir->children[xdvdfs_key(name)];
            // Refuses a repeated path, a file where a folder exists, a file used as a folder, and
            // one folder spelled in two cases, such as "Media/a" followed by "media/b".
            if (child && (last || !child->dir || child->name != name)) {
                error = "test disc: " + file.path + " clashes with another name in its folder";
                return false;
            }
            if (!child) {
                child = std::make_unique<XdvdfsNode>();
                child->name = name;
                child->dir = !last;
                child->data = last ? &file.bytes : nullptr;
            }
            if (last)
                break;
            dir = child.get();
            start = slash + 1;
        }
    }
    std::uint32_t next = kXdvdfsDescriptorSector + 1;
    if (!xdvdfs_allocate(root, next)) {
        error = "test disc: a folder holds too many names for one directory table";
        return false;
    }
    // The zeros also serve as padding after each file's last byte. The buffer isn't resized after
    // this, so pointers into it stay valid.
    partition.assign(std::size_t{next} * kXdvdfsSectorSize, 0);
    std::uint8_t* descriptor = partition.data() + std::size_t{kXdvdfsDescriptorSector} * kXdvdfsSectorSize;
    std::memcpy(descriptor, kXdvdfsMagic, kXdvdfsMagicSize);
    xdvdfs_put_u32(descriptor + 0x14, root.sector);
    xdvdfs_put_u32(descriptor + 0x18, root.size);
    // The time field at 0x1C stays 0, so one seed writes one set of bytes.
    std::memcpy(descriptor + kXdvdfsSecondMagic, kXdvdfsMagic, kXdvdfsMagicSize);
    xdvdfs_write(root, partition);
    return true;
}
