/*
 * Builds five small binary assets for the fighters, then writes the executable tables that refer
 * to them. The assets come first because add_asset returns the ids that the tables store. The
 * graph nodes are written last and refer to each other by address, not by id. All random values
 * come from one stream in program order, so adding, removing or reordering a draw changes the
 * values drawn after it.
 */
#include "make_test_disc/disc_machines.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kMachinesOwner = "machines";
// Shared by the two motion sets and the leg attachment asset, so the kind alone doesn't tell them
// apart.
constexpr std::uint32_t kMachinesMotionKind = 4;
// No family takes this kind: blocks are read by the ids the weapon tables name.
constexpr std::uint32_t kMachinesBlockKind = 6;
constexpr int kMachinesMotionContainer = 5;
constexpr int kMachinesArmsContainer = 13;
constexpr std::uint32_t kMachinesNodeSize = 0x38;
constexpr std::uint32_t kMachinesWeaponMount = 0xFFFFFFFF;

// Executable tables the fighters and skeletons families read.
constexpr std::uint32_t kArmABlocks = 0x25AD28;
constexpr std::uint32_t kBackABlocks = 0x25AF68;
constexpr std::uint32_t kLegMotions = 0x259218;
constexpr std::uint32_t kLegAttachments = 0x259270;
constexpr std::uint32_t kPaints = 0x25AAE0;
constexpr std::uint32_t kMotionTiming = 0x22F3E0;
constexpr std::uint32_t kLegRadius = 0x22F338;
constexpr std::uint32_t kLegRootMotion = 0x232470;
constexpr std::uint32_t kLegGraphRoots = 0x2415D0;
constexpr std::uint32_t kArmAGraphRoots = 0x2416B0;
// Radius, timing and root motion lie back to back: 21 pairs of 8 bytes from 0x22F338 end at
// 0x22F3E0, and 21 blocks of 592 bytes from there end at 0x232470. A higher count would make one
// table's writes run into the next.
constexpr int kLegClasses = 21;

// A zero-filled buffer of fixed size, written by offset in little-endian order. The setters index
// straight into the vector and never grow it, so the size given at construction must cover the
// last byte written. Offsets that are never written stay 0, which the builders below use for
// absent slots and absent key data.
class Bytes {
public:
    explicit Bytes(std::size_t size) : bytes_(size, 0) {}
    void u16(std::size_t at, std::uint16_t v)
    {
        bytes_[at] = static_cast<std::uint8_t>(v);
        bytes_[at + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    void u32(std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes_[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    void f32(std::size_t at, float v)
    {
        // Copies the float's bit pattern, so that u32 can store it low byte first like the
        // integers.
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        u32(at, bits);
    }
    // Moves the vector out, so it must be the last call on the buffer.
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

float machines_quarters(DiscRandom& random, int lo, int hi)
{
    // Draws whole quarters, which a float holds exactly: lo 1 and hi 4 draw 4 to 16 and give 1.0
    // to 4.0 in steps of 0.25.
    return static_cast<float>(random.range(4 * lo, 4 * hi)) / 4.0f;
}

// Three linear curves of two keys, one group's x, y and z: headers and times from key,
// three values each from value. The cursors end past them.
void machines_group(Bytes& set, std::size_t& key, std::size_t& value, DiscRandom& random)
{
    for (int axis = 0; axis < 3; ++axis) {
        // The low bits hold the key count, 2, and the high bits the curve kind. Each curve takes 6
        // bytes of keys (header and two times) and 12 bytes of values, so a group moves key by 18
        // and value by 36.
        set.u16(key, 0x4000 | 2);
        set.u16(key + 2, 0);
        // Starts at 1 so that the second time always comes after the first, which is 0.
        set.u16(key + 4, static_cast<std::uint16_t>(random.range(1, 60)));
        key += 6;
        for (int j = 0; j < 3; ++j, value += 4)
            set.f32(value, machines_quarters(random, -8, 8));
    }
}

// Four slots naming two clips (0x54, 0x14, none, 0x54) of two tracks each: rotate, then
// translate, in the first clip; steps, then no key data, in the second.
std::vector<std::uint8_t> machines_walk_set(DiscRandom& random)
{
    // The tracks end at 0x74. Three groups need 54 bytes of keys, for which 72 are set aside, and
    // 108 bytes of values, which fill the rest exactly: 0xBC to 0x128.
    Bytes set(0x74 + 4 * 18 + 4 * 27);
    set.u32(0, 2);
    // The slots are the words at 4, 8, 12 and 16. The one at 12 is left at 0 for none, and the
    // first and last name the same clip, so a reader meets a shared clip as well as a gap.
    set.u32(4, 0x54);
    set.u32(8, 0x14);
    set.u32(16, 0x54);
    std::size_t key = 0x74;
    std::size_t value = 0x74 + 4 * 18;
    // Fills one 16-byte track record. The cursors are stored before the groups are written,
    // because machines_group moves them on; the next track then starts where this one ended. The
    // first track gets keys at 0x74 and values at 0xBC, the second 0x86 and 0xE0.
    const auto track = [&](std::size_t at, std::uint32_t flags, int groups) {
        set.u32(at + 4, flags);
        set.u32(at + 8, static_cast<std::uint32_t>(key));
        set.u32(at + 12, static_cast<std::uint32_t>(value));
        for (int g = 0; g < groups; ++g)
            machines_group(set, key, value, random);
    };
    track(0x14, 0x0100, 1);
    track(0x24, 0x0020, 1);
    track(0x54, 0x0800, 1);
    set.u32(0x64 + 4, 0x0001); // no groups, no key data: written " (null)"
    return set.take();
}

// One slot, one clip of one track with rotate and translate.
std::vector<std::uint8_t> machines_idle_set(DiscRandom& random)
{
    // The single clip sits at 8, right after its slot. Two groups use 36 of the 48 bytes set aside
    // for keys, and their 72 bytes of values run from 0x48 to the end at 0x90.
    Bytes set(0x18 + 4 * 12 + 4 * 18);
    set.u32(0, 1);
    set.u32(4, 8);
    std::size_t key = 0x18;
    std::size_t value = 0x18 + 4 * 12;
    // Joins the flags 0x0100 and 0x0020 that the walk set gives to separate tracks, so one pair of
    // offsets leads to two groups stored one after the other.
    set.u32(8 + 4, 0x0120);
    set.u32(8 + 8, static_cast<std::uint32_t>(key));
    set.u32(8 + 12, static_cast<std::uint32_t>(value));
    machines_group(set, key, value, random);
    machines_group(set, key, value, random);
    return set.take();
}

// 14 records of 28 bytes: point a, a selector, point b.
std::vector<std::uint8_t> machines_attachments(DiscRandom& random)
{
    Bytes asset(14 * 28);
    for (std::size_t r = 0; r < 14; ++r) {
        for (std::size_t k = 0; k < 7; ++k) {
            // Word 3 is an integer between the two points: a at bytes 0 to 11, the selector at 12,
            // b at 16 to 27.
            if (k == 3)
                asset.u32(28 * r + 12, static_cast<std::uint32_t>(random.range(0, 3)));
            else
                asset.f32(28 * r + 4 * k, machines_quarters(random, -4, 4));
        }
    }
    return asset.take();
}

// Kind 3: two muzzles in stream 0, one point in stream 3, frames (open 3, close 12) and a
// clip of one channel with rotate curves; kind 1: attach points only.
std::vector<std::uint8_t> machines_block(std::uint32_t kind, DiscRandom& random)
{
    Bytes block(0x100);
    block.u32(0, kind);
    block.u32(4, 0x10);
    // An offset of 0 marks a part the kind lacks. Kind 1 has neither part, kind 2 would have only
    // the clip, and kind 3 has both.
    block.u32(8, kind >= 2 ? 0x80 : 0);
    block.u32(12, kind > 2 ? 0x70 : 0);
    block.u32(0x10 + 4, 2);
    // Stream offsets count from the stream table at 0x10, not from the block's start: 0x10 + 0x20
    // is the first point at 0x30, and 0x10 + 0x40 is the last one at 0x50.
    block.u32(0x10 + 16, 0x20);
    block.u32(0x10 + 28, 0x40);
    for (std::size_t p : {0x30u, 0x40u, 0x50u}) {
        block.f32(p, machines_quarters(random, -2, 2));
        block.f32(p + 4, machines_quarters(random, -2, 2));
        block.f32(p + 8, machines_quarters(random, -2, 2));
        block.u32(p + 12, static_cast<std::uint32_t>(random.range(0, 9)));
    }
    // Written for every kind, but the header leads here only when kind is above 2.
    block.u32(0x70, 2);
    block.u32(0x74, 3);
    block.u32(0x78, 12);
    if (kind >= 2) {
        block.u16(0x80, 1);
        block.u16(0x82, 7);
        block.u16(0x84, 5);
        block.u16(0x86, 0x0700); // slots 4 to 6: rotate
        // These count from the clip at 0x80 and come values first, the other way round from a
        // motion track: 0x80 + 0x58 is 0xD8 and 0x80 + 0x40 is 0xC0. They must change together
        // with the cursors below. The values end at 0xFC, inside the 0x100 bytes.
        block.u32(0x84 + 4, 0x58);
        block.u32(0x84 + 8, 0x40);
        std::size_t key = 0xC0;
        std::size_t value = 0xD8;
        machines_group(block, key, value, random);
    }
    return block.take();
}

// Writes the nodes, their child lists and three roots. The result of each poke is ignored;
// disc.ok() at the end decides for all of them.
bool machines_graphs(TestDisc& disc)
{
    TestXbe& xbe = disc.xbe();
    // Node 0 has children 1, a weapon mount and 2; node 1 has child 2; node 3 (an arm's)
    // has child 1 again, so nodes 1 and 2 are shared.
    const std::vector<std::vector<int>> children = {{1, -1, 2}, {2}, {}, {1}};
    // The child lists follow the last node, at 0x4000E0, with 16 bytes for each node. That is room
    // for four entries, so a longer list would run into the next node's.
    const std::uint32_t lists = kTestDiscGraphNodes + kTestDiscGraphNodeCount * kMachinesNodeSize;
    for (int n = 0; n < kTestDiscGraphNodeCount; ++n) {
        const std::uint32_t at = kTestDiscGraphNodes + kMachinesNodeSize * static_cast<std::uint32_t>(n);
        const std::uint32_t list = lists + 16 * static_cast<std::uint32_t>(n);
        xbe.poke_u32(kMachinesOwner, at, static_cast<std::uint32_t>(n % 3));
        xbe.poke_u32(kMachinesOwner, at + 0x04, 0x10u << n);
        xbe.poke_u32(kMachinesOwner, at + 0x08, static_cast<std::uint32_t>(n));
        xbe.poke_f32(kMachinesOwner, at + 0x0C, 0.5f * static_cast<float>(n));
        xbe.poke_f32(kMachinesOwner, at + 0x18, -0.25f);
        // A node without children gets a null list; here that is node 2 alone.
        xbe.poke_u32(kMachinesOwner, at + 0x24, children[n].empty() ? 0 : list);
        for (std::size_t c = 0; c < children[n].size(); ++c) {
            // A negative entry stands for a weapon mount and is stored as the marker. Any other is
            // stored as the child node's address, so child 1 becomes 0x400038.
            const int child = children[n][c];
            xbe.poke_u32(kMachinesOwner, list + 4 * static_cast<std::uint32_t>(c),
                         child < 0
                             ? kMachinesWeaponMount
                             : kTestDiscGraphNodes + kMachinesNodeSize * static_cast<std::uint32_t>(child));
        }
    }
    // Legs 0 and 1 share node 0; arm 0 starts at node 3.
    xbe.poke_u32(kMachinesOwner, kLegGraphRoots, kTestDiscGraphNodes);
    xbe.poke_u32(kMachinesOwner, kLegGraphRoots + 4, kTestDiscGraphNodes);
    xbe.poke_u32(kMachinesOwner, kArmAGraphRoots, kTestDiscGraphNodes + 3 * kMachinesNodeSize);
    return disc.ok();
}

} // namespace

bool add_machines_content(TestDisc& disc, DiscRandom& random)
{
    // Each asset is added in a statement of its own, which fixes the order in which they draw from
    // the stream.
    const int walk = disc.add_asset(kMachinesOwner, {kMachinesMotionKind,
                                                     "d:\\media\\motion\\walk.mot",
                                                     machines_walk_set(random),
                                                     kMachinesMotionContainer,
                                                     {}});
    const int idle = disc.add_asset(kMachinesOwner, {kMachinesMotionKind,
                                                     "d:\\media\\motion\\idle.mot",
                                                     machines_idle_set(random),
                                                     kMachinesMotionContainer,
                                                     {}});
    const int attachments = disc.add_asset(kMachinesOwner, {kMachinesMotionKind,
                                                            "d:\\media\\motion\\legs.att",
                                                            machines_attachments(random),
                                                            kMachinesMotionContainer,
                                                            {}});
    const int gun = disc.add_asset(kMachinesOwner, {kMachinesBlockKind,
                                                    "d:\\media\\arms\\gun.wfb",
                                                    machines_block(3, random),
                                                    kMachinesArmsContainer,
                                                    {}});
    const int pod = disc.add_asset(kMachinesOwner, {kMachinesBlockKind,
                                                    "d:\\media\\arms\\pod.wfb",
                                                    machines_block(1, random),
                                                    kMachinesArmsContainer,
                                                    {}});
    // The five additions are checked together here, before any id goes into a table.
    if (!disc.ok())
        return false;

    TestXbe& xbe = disc.xbe();
    // The pod block is shared by an arm and a back class.
    xbe.poke_u32(kMachinesOwner, kArmABlocks, static_cast<std::uint32_t>(gun));
    xbe.poke_u32(kMachinesOwner, kArmABlocks + 4, static_cast<std::uint32_t>(pod));
    xbe.poke_u32(kMachinesOwner, kBackABlocks, static_cast<std::uint32_t>(pod));

    std::vector<std::uint8_t> paints;
    // 57 ids of 4 bytes, low byte first, make one pooled list of 228 bytes. Only leg 0 points to
    // it; the other legs store 0.
    for (int c = 0; c < 0x39; ++c) {
        const auto id = static_cast<std::uint32_t>(random.range(100, 999));
        for (int i = 0; i < 4; ++i)
            paints.push_back(static_cast<std::uint8_t>(id >> (8 * i)));
    }
    const std::uint32_t paint_list = xbe.add_pool_bytes(kMachinesOwner, paints, 4);
    for (std::uint32_t leg = 0; leg < kLegClasses; ++leg) {
        const bool first = leg == 0;
        // Leg 0 gets the walk set, leg 1 the idle set, and legs 2 to 20 store -1, that is
        // 0xFFFFFFFF. Zero isn't used for none here, unlike in the paint table, whose entries are
        // addresses.
        xbe.poke_u32(kMachinesOwner, kLegMotions + 4 * leg,
                     static_cast<std::uint32_t>(first      ? walk
                                                : leg == 1 ? idle
                                                           : -1));
        xbe.poke_u32(kMachinesOwner, kLegAttachments + 4 * leg,
                     static_cast<std::uint32_t>(first ? attachments : -1));
        xbe.poke_u32(kMachinesOwner, kPaints + 8 * leg, first ? paint_list : 0);
        xbe.poke_f32(kMachinesOwner, kLegRadius + 8 * leg, machines_quarters(random, 1, 4));
        xbe.poke_f32(kMachinesOwner, kLegRadius + 8 * leg + 4, machines_quarters(random, 1, 4));
        xbe.poke_f32(kMachinesOwner, kLegRootMotion + 8 * leg, machines_quarters(random, 0, 8));
        xbe.poke_f32(kMachinesOwner, kLegRootMotion + 8 * leg + 4, machines_quarters(random, 0, 16));
        for (std::uint32_t slot = 0; slot < 3; ++slot) {
            // The 592 bytes of a leg are 37 slots of 16, of which the first three are filled. Leg
            // 1's slot 2 is at 0x22F3E0 + 592 + 32, which is 0x22F650.
            const std::uint32_t at = kMotionTiming + 592 * leg + 16 * slot;
            xbe.poke_u32(kMachinesOwner, at, 1);
            xbe.poke_f32(kMachinesOwner, at + 4, 2.0f);
            xbe.poke_f32(kMachinesOwner, at + 8, 6.0f);
            xbe.poke_f32(kMachinesOwner, at + 12, 10.0f);
        }
    }
    return machines_graphs(disc);
}
