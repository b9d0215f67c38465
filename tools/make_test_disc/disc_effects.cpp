/*
 * Fills the effects part of the test disc's executable with random data in the layout the
 * extractor's tables describe. Variable-sized data such as curves, particle records and lists goes
 * into a pool, and the address that comes back is stored in whatever refers to it, so the work
 * runs from the inside out: curves, particles, effects, effect sets. The fixed side tables are
 * poked last. Everything draws from one random source, so adding, dropping or moving a draw
 * changes all the content after it. Single pokes aren't checked; the result is the executable's
 * own ok state at the end.
 */
#include "make_test_disc/disc_effects.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "extract/effects/effect_side_tables.h"
#include "extract/effects/effects_file.h"

namespace {

constexpr const char* kEffectsOwner = "effects";
// 332 bytes, or 83 words of four bytes.
constexpr std::uint32_t kEffectsRecordSize = 0x14C;

// A byte buffer with two ways to write: u32, i32 and f32 append at the end, while the put_ methods
// overwrite bytes that are already there and throw through at() when the offset is past the end.
// Numbers are stored low byte first whatever the host's order, so 0x14C becomes 4C 01 00 00.
class EffectsBytes {
public:
    void u32(std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void f32(float value)
    {
        // Copies the float's bit pattern instead of converting its value: -1.0f is stored as
        // 0xBF800000, not as the integer -1.
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        u32(bits);
    }
    void put_u8(std::size_t at, std::uint8_t value) { bytes_.at(at) = value; }
    void put_u16(std::size_t at, std::uint16_t value)
    {
        bytes_.at(at) = static_cast<std::uint8_t>(value);
        bytes_.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
    }
    void put_u32(std::size_t at, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes_.at(at + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(value >> (8 * i));
    }
    void put_f32(std::size_t at, float value)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        put_u32(at, bits);
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Quarters are exact in a float, so the value survives storing and reading unchanged. A range of
// -40 to 0 gives -10 to 0 in steps of 0.25.
float effects_quarters(DiscRandom& random, int lo, int hi)
{
    return static_cast<float>(random.range(lo, hi)) * 0.25f;
}

// A curve of two to five keys ending with the time -1 key; colour curves hold byte levels.
std::uint32_t effects_curve(TestXbe& xbe, DiscRandom& random, bool bytes)
{
    // Each key is eight bytes, a time and a value. With count 4 the times are 0, 0.25, 0.5, 0.75
    // and then -1; the closing key carries a value as well. The value is an integer for byte
    // curves and a float from 0 to 4 for the others, so the reader must know which kind it has.
    EffectsBytes keys;
    const int count = static_cast<int>(random.range(1, 4));
    for (int k = 0; k <= count; ++k) {
        keys.f32(k == count ? -1.0f : static_cast<float>(k) / static_cast<float>(count));
        if (bytes)
            keys.i32(static_cast<std::int32_t>(random.range(0, 255)));
        else
            keys.f32(effects_quarters(random, 0, 16));
    }
    return xbe.add_pool_bytes(kEffectsOwner, keys.bytes(), 4);
}

// The record is filled with zeros to its full size first, because the put_ calls can only change
// bytes that exist. Fields not set below therefore stay zero.
std::uint32_t effects_particle(TestXbe& xbe, DiscRandom& random)
{
    EffectsBytes record;
    for (std::uint32_t at = 0; at < kEffectsRecordSize; at += 4)
        record.u32(0);
    record.put_u32(0x18, static_cast<std::uint32_t>(random.range(0, 1)));
    record.put_u8(0x1C, static_cast<std::uint8_t>(random.range(0, 1)));
    record.put_f32(0x2C, effects_quarters(random, -40, 0)); // gravity strength
    record.put_f32(0x74, effects_quarters(random, 2, 12));  // life
    record.put_f32(0x7C, 1.0f);
    record.put_f32(0x88, effects_quarters(random, 1, 8));
    for (std::uint32_t c = 0; c < 4; ++c)
        record.put_f32(0xA4 + 4 * c, effects_quarters(random, 0, 4));
    record.put_f32(0xFC, effects_quarters(random, 0, 180));
    record.put_f32(0x104, effects_quarters(random, 0, 40));
    record.put_u16(0x114, static_cast<std::uint16_t>(random.range(0, 7)));
    record.put_u16(0x116, static_cast<std::uint16_t>(random.range(1, 8)));
    // Twelve curve pointers fill the record's tail: 0x11C plus 12 times 4 is 0x14C, exactly its
    // end. The first four are byte curves. A slot that isn't drawn keeps its zero, meaning no
    // curve. Each curve enters the pool before the record does, as the record has to hold its
    // address.
    for (std::uint32_t c = 0; c < 12; ++c)
        if (random.chance(40))
            record.put_u32(0x11C + 4 * c, effects_curve(xbe, random, c < 4));
    return xbe.add_pool_bytes(kEffectsOwner, record.bytes(), 4);
}

// Ids up to the end marker.
std::uint32_t effects_list(TestXbe& xbe, const std::vector<std::int32_t>& values, std::int32_t end)
{
    // The end value must be one that no entry can take; the callers pass indices from 0 up and end
    // with -1 or -2. An empty vector still gives a list holding just the end.
    EffectsBytes list;
    for (const std::int32_t v : values)
        list.i32(v);
    list.i32(end);
    return xbe.add_pool_bytes(kEffectsOwner, list.bytes(), 4);
}

// The cast keeps the two's complement bits, so -1 is written as 0xFFFFFFFF.
bool effects_poke_i32(TestXbe& xbe, std::uint32_t address, std::int32_t value)
{
    return xbe.poke_u32(kEffectsOwner, address, static_cast<std::uint32_t>(value));
}

void effects_side_tables(TestXbe& xbe, DiscRandom& random)
{
    using namespace extract;
    for (std::uint32_t k = 0; k < kSpriteKindRows; ++k) {
        const std::uint32_t row = kSpriteKindsAddress + k * kSpriteKindRowSize;
        effects_poke_i32(xbe, row, static_cast<std::int32_t>(random.range(0, 40)));
        effects_poke_i32(xbe, row + 0x4, static_cast<std::int32_t>(random.range(4, 30)));
        effects_poke_i32(xbe, row + 0x8, 1);
        effects_poke_i32(xbe, row + 0x0C, static_cast<std::int32_t>(random.range(0, 1)));
        effects_poke_i32(xbe, row + 0x10, static_cast<std::int32_t>(random.range(0, 1)));
        xbe.poke_u32(kEffectsOwner, row + 0x14, static_cast<std::uint32_t>(random.range(0, 3)));
    }
    // Cells of 64 by 64, four across, stored as left, top, right and bottom. Cell 5 is in column 1
    // of row 1, so it gets 64, 64, 128, 128.
    for (std::uint32_t k = 0; k < kFlareCellRows; ++k) {
        const float left = static_cast<float>(k % 4) * 64.0f;
        const float top = static_cast<float>(k / 4) * 64.0f;
        const std::uint32_t row = kFlareCellsAddress + k * kFlareRowSize;
        xbe.poke_f32(kEffectsOwner, row, left);
        xbe.poke_f32(kEffectsOwner, row + 0x4, top);
        xbe.poke_f32(kEffectsOwner, row + 0x8, left + 64.0f);
        xbe.poke_f32(kEffectsOwner, row + 0xC, top + 64.0f);
    }
    const std::uint32_t pieces = static_cast<std::uint32_t>(random.range(3, 8));
    // The loop runs once more than there are pieces, and the extra row gets -1 in its first word
    // as the end mark. The break leaves the rest of that row alone. With 8 pieces, nine rows are
    // touched.
    for (std::uint32_t k = 0; k <= pieces; ++k) {
        const std::uint32_t row = kFlarePiecesAddress + k * kFlareRowSize;
        effects_poke_i32(xbe, row, k == pieces ? -1 : static_cast<std::int32_t>(random.range(0, 11)));
        if (k == pieces)
            break;
        xbe.poke_f32(kEffectsOwner, row + 0x4, effects_quarters(random, -4, 4));
        xbe.poke_f32(kEffectsOwner, row + 0x8, effects_quarters(random, 1, 8));
        // The mask keeps the low 24 bits, leaving the top byte zero.
        xbe.poke_u32(kEffectsOwner, row + 0xC, static_cast<std::uint32_t>(random.next()) & 0xFFFFFF);
    }
    // The second word is an effect set's index, so its range follows kEffectSetCount; the last
    // field is a single byte, and the bytes after it aren't written.
    for (std::uint32_t k = 0; k < kImpactFxRows; ++k) {
        const std::uint32_t row = kImpactFxAddress + k * kImpactFxRowSize;
        xbe.poke_f32(kEffectsOwner, row, effects_quarters(random, 2, 8));
        effects_poke_i32(xbe, row + 0x4, static_cast<std::int32_t>(random.range(0, kEffectSetCount - 1)));
        xbe.poke_u8(kEffectsOwner, row + 0x8, static_cast<std::uint8_t>(random.range(0, 1)));
    }
    // Walks the whole table word by word, as every word has the same meaning: an effect set's
    // index, or -1 for none.
    for (std::uint32_t at = 0; at < kFootLandingRows * kFootLandingRowSize; at += 4)
        effects_poke_i32(xbe, kFootLandingsAddress + at,
                         random.chance(50) ? -1
                                           : static_cast<std::int32_t>(random.range(0, kEffectSetCount - 1)));
    // The words at 0x4 and 0x8 are not written. The three floats from 0x20 end with the one at
    // 0x28.
    for (std::uint32_t k = 0; k < kShotLookRows; ++k) {
        const std::uint32_t row = kShotLooksAddress + k * kShotLookRowSize;
        effects_poke_i32(xbe, row, static_cast<std::int32_t>(random.range(0, 1)));
        effects_poke_i32(xbe, row + 0x0C, static_cast<std::int32_t>(random.range(-1, 20)));
        effects_poke_i32(xbe, row + 0x10, static_cast<std::int32_t>(random.range(-1, 3)));
        effects_poke_i32(xbe, row + 0x14, static_cast<std::int32_t>(random.range(0, 1)));
        xbe.poke_f32(kEffectsOwner, row + 0x18, effects_quarters(random, 1, 8));
        xbe.poke_f32(kEffectsOwner, row + 0x1C, effects_quarters(random, -8, 8));
        for (std::uint32_t n = 0; n < 3; ++n)
            xbe.poke_f32(kEffectsOwner, row + 0x20 + 4 * n, effects_quarters(random, 1, 8));
    }
    for (std::uint32_t n = 0; n < kLampGlowModels; ++n)
        effects_poke_i32(xbe, kLampGlowModelsAddress + 4 * n,
                         static_cast<std::int32_t>(random.range(-1, 30)));
    for (std::uint32_t n = 0; n < kLampGlowColumns; ++n)
        effects_poke_i32(xbe, kLampGlowColumnsAddress + 4 * n, static_cast<std::int32_t>(random.range(0, 1)));
    for (std::uint32_t n = 0; n < kArcDelays; ++n)
        xbe.poke_f32(kEffectsOwner, kArcDelaysAddress + 4 * n, static_cast<float>(random.range(10, 120)));
}

} // namespace

bool add_effects_content(TestDisc& disc, DiscRandom& random)
{
    using namespace extract;
    TestXbe& xbe = disc.xbe();
    // Holds the pool address of each particle record, so the records must exist before the effects
    // below can point at them.
    std::vector<std::uint32_t> particles;
    for (int p = 0; p < kTestDiscEffectParticles; ++p)
        particles.push_back(effects_particle(xbe, random));
    for (int i = 0; i < kEffectCount; ++i) {
        EffectsBytes rows;
        // The first effects take every record in turn, so all of them are written.
        const int count = static_cast<int>(random.range(1, 4));
        for (int r = 0; r < count; ++r) {
            rows.u32(static_cast<std::uint32_t>(random.range(0, 0xFFFF)));
            // Row 0 of effect i takes particle i while there are particles left; other rows pick
            // at random. This reaches every record only while kEffectCount is at least
            // kTestDiscEffectParticles.
            const std::size_t p =
                r == 0 && i < kTestDiscEffectParticles
                    ? static_cast<std::size_t>(i)
                    : static_cast<std::size_t>(random.range(0, kTestDiscEffectParticles - 1));
            // A later row may have a null particle, but row 0 never does. The chance is drawn for
            // row 0 as well, so each row uses up that draw.
            rows.u32(random.chance(10) && r > 0 ? 0 : particles[p]);
        }
        // The end is marked by the bit in the first word. A zero pointer alone can't mark it,
        // since rows in the middle may have one.
        rows.u32(kEmitterEndBit);
        rows.u32(0);
        const std::uint32_t list = xbe.add_pool_bytes(kEffectsOwner, rows.bytes(), 4);
        char name[24];
        std::snprintf(name, sizeof name, "effect_%02d", i);
        const std::uint32_t index = static_cast<std::uint32_t>(i);
        // Lists and names are parallel tables of four-byte addresses under the same index, so
        // effect 7 has both its entries 28 bytes in and is named effect_07.
        xbe.poke_u32(kEffectsOwner, kEffectListsAddress + 4 * index, list);
        xbe.poke_u32(kEffectsOwner, kEffectNamesAddress + 4 * index, xbe.add_string(kEffectsOwner, name));
    }
    for (int j = 0; j < kEffectSetCount; ++j) {
        std::vector<std::int32_t> effects;
        std::vector<std::int32_t> sprites;
        // The loop's start value draws the length once, then counts down: one to three effects
        // here, none to two sprites below.
        for (std::int64_t k = random.range(1, 3); k > 0; --k)
            effects.push_back(static_cast<std::int32_t>(random.range(0, kEffectCount - 1)));
        for (std::int64_t k = random.range(0, 2); k > 0; --k)
            sprites.push_back(static_cast<std::int32_t>(random.range(0, kSpriteKindRows - 1)));
        // Each set is two list addresses, eight bytes, so set 5 starts 40 bytes in. The two lists
        // end differently, effects with -1 and sprites with -2, and swapping the marks would make
        // a reader run past the end.
        const std::uint32_t row = kEffectSetsAddress + 8 * static_cast<std::uint32_t>(j);
        xbe.poke_u32(kEffectsOwner, row, effects_list(xbe, effects, -1));
        xbe.poke_u32(kEffectsOwner, row + 4, effects_list(xbe, sprites, -2));
    }
    effects_side_tables(xbe, random);
    return xbe.ok();
}
