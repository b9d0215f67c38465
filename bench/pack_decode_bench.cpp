// Decoding the largest entry kinds beside a plain memcpy of the same bytes: the
// decoders copy each array as one block, so they should stay close to memcpy.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "packs/cooked_model_set.h"
#include "packs/fighter_table.h"
#include "packs/motion_set.h"
#include "packs/pack_entry_reader.h"
#include "packs/pack_entry_writer.h"

namespace {

using Payload = PackEntryWriter;

constexpr int kObjects = 48;
// Must stay at or below 65,536, because the triangle lists name vertices with 16-bit indices.
constexpr int kVerticesPerObject = 28000;
constexpr int kSectionsPerObject = 8;
constexpr int kNodesPerObject = 64;

// About 50 MB: objects of 28,000 vertices with their triangle lists, sections and nodes.
std::vector<std::uint8_t> large_model_set()
{
    Payload p;
    // The object count goes in before the objects, so the loop below has to write exactly that
    // many. The same holds for the section count inside each object.
    p.i32(1).i32(0).u32(kObjects);
    std::vector<ModelVertex> vertices(kVerticesPerObject);
    for (int i = 0; i < kVerticesPerObject; ++i)
        vertices[i] = ModelVertex{{float(i), 0, 0}, {0, 1, 0}, {255, 255, 255, 255}, {0, 0}};
    // One and a half indices per vertex, rounded down to whole triangles: 28,000 * 3 / 2 = 42,000
    // indices, or 14,000 triangles.
    std::vector<std::uint16_t> indices(kVerticesPerObject * 3 / 2 / 3 * 3);
    // Indices count up and wrap at the vertex count, so each names a vertex that exists: entry
    // 30,000 becomes 2,000.
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<std::uint16_t>(i % 60000 % kVerticesPerObject);
    const std::int32_t triangles = static_cast<std::int32_t>(indices.size() / 3);
    std::vector<ModelNode> nodes(kNodesPerObject);
    // The first field holds n - 1, so node 0 has -1 and each later node has the index of the one
    // before it.
    for (int n = 0; n < kNodesPerObject; ++n)
        nodes[n] = ModelNode{n - 1, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 0, kSectionsPerObject, 1, 0, 0, {}, {}};
    for (int o = 0; o < kObjects; ++o) {
        // The order of the chained writes is the byte layout, so a change here has to go together
        // with decode_model_set_payload.
        p.i32(o).f32(0).f32(0).f32(0);
        p.array(vertices).array(indices);
        p.u32(kSectionsPerObject);
        for (int s = 0; s < kSectionsPerObject; ++s) {
            p.u32(0).i32(0).i32(0).i32(0).i32(0).i32(-1).i32(-1).i32(-1).i32(-1).i32(0).f32(1);
            // Each section gets the same pair, 0 and all 14,000 triangles, rather than a share of
            // the list.
            p.i32(0).i32(triangles).str("set/00.png");
            p.f32(0).f32(0).f32(0).f32(1).f32(1).f32(1);
        }
        p.array(nodes);
    }
    return p.bytes;
}

// A fighter table with long model lists, many builds and a large pose graph.
std::vector<std::uint8_t> large_fighter_table()
{
    constexpr int kListLength = 4000;
    constexpr int kBuilds = 2000;
    constexpr int kGraphNodes = 20000;
    Payload p;
    for (int list = 0; list < 23; ++list) {
        // Lists 12 to 14 are held below kGraphNodes by the modulo. With 4,000 values and 20,000
        // nodes they equal the other lists; the modulo starts to matter once kListLength passes
        // kGraphNodes.
        const bool graph_roots = list >= 12 && list <= 14;
        std::vector<std::int32_t> values(kListLength);
        for (int i = 0; i < kListLength; ++i)
            values[i] = graph_roots ? i % kGraphNodes : i;
        p.array(values);
    }
    p.u32(kListLength);
    for (int i = 0; i < kListLength; ++i)
        p.array(std::vector<std::int32_t>{4, 5, 6, 7});
    p.u32(kBuilds);
    for (int b = 0; b < kBuilds; ++b)
        p.i32(1).i32(2).i32(3).i32(4).i32(5).i32(6).i32(7).i32(8).str("Rook");
    p.array(std::vector<LegAttachment>(kListLength, LegAttachment{{1, 2, 3}}));
    p.u32(1).i32(40).array(std::vector<FighterPoint>{{{1, 1, 1}, 2}});
    p.u32(1).i32(50);
    // Four arrays of 0, 1, 2 and 3 points, so the empty array is decoded too. No count of four is
    // written ahead of them.
    for (int k = 0; k < 4; ++k)
        p.array(std::vector<FighterPoint>(k, FighterPoint{{0, 0, 0}, k}));
    p.u8(1).i32(3).i32(9).u8(1).i32(11).u32(1).i32(6).u32(2);
    // Six linear channels, each with one 16-bit value and one float, the float being the channel's
    // own number.
    for (int c = 0; c < 6; ++c)
        p.u32(kMotionChannelLinear)
            .u8(1)
            .array(std::vector<std::uint16_t>{0})
            .array(std::vector<float>{float(c)});
    p.u32(kGraphNodes);
    // Each node brings its own two-value array, so this payload costs 20,000 small arrays where
    // the model set has a few large ones.
    for (int n = 0; n < kGraphNodes; ++n) {
        p.i32(100 + n).i32(1).u32(2).i32(3).f32(1).f32(2).f32(3).f32(0).f32(0).f32(1);
        p.i32(n - 1).i32(-1).i32(-1).i32(0).array(std::vector<std::int32_t>{101, -1});
    }
    return p.bytes;
}

// The benchmark payloads must be real entries: read to the last byte and valid.
template <typename Record>
bool decodes_whole(const std::vector<std::uint8_t>& bytes, void (*decode)(PackEntryReader&, Record&),
                   bool (*validate)(const Record&, std::string&))
{
    PackEntryReader reader(bytes.data(), bytes.size());
    Record record;
    decode(reader, record);
    std::string what;
    // The tests run in this order: no read failed, no bytes are left over, and only then the
    // record's own rules. Without the cursor test a payload with an undecoded tail would pass, and
    // the throughput would count bytes that were never decoded.
    return reader.ok && reader.cursor == reader.end && validate(record, what);
}

void BM_ModelSetDecode(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = large_model_set();
    // Checked once, outside the timed loop, so validation adds nothing to the result.
    if (!decodes_whole<CookedModelSet>(bytes, decode_model_set_payload, validate_model_set)) {
        state.SkipWithError("the model set payload does not decode whole");
        return;
    }
    for (auto _ : state) {
        // A used reader stands at the end of the bytes, so each pass needs a new one. The set is
        // new as well, which puts its allocation and release into the time.
        PackEntryReader reader(bytes.data(), bytes.size());
        CookedModelSet set;
        decode_model_set_payload(reader, set);
        benchmark::DoNotOptimize(set);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ModelSetDecode)->Unit(benchmark::kMillisecond);

void BM_FighterTableDecode(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = large_fighter_table();
    if (!decodes_whole<FighterTable>(bytes, decode_fighter_table_payload, validate_fighter_table)) {
        state.SkipWithError("the fighter table payload does not decode whole");
        return;
    }
    for (auto _ : state) {
        PackEntryReader reader(bytes.data(), bytes.size());
        FighterTable table;
        decode_fighter_table_payload(reader, table);
        benchmark::DoNotOptimize(table);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_FighterTableDecode)->Unit(benchmark::kMillisecond);

// The floor: copying the same bytes into a fresh buffer.
void BM_MemcpySameBytes(benchmark::State& state, std::vector<std::uint8_t> (*make)())
{
    const std::vector<std::uint8_t> bytes = make();
    for (auto _ : state) {
        // Allocating inside the loop matches the decoders, which also fill a fresh object on each
        // pass. The constructor zeroes the vector first, so that fill is part of the measured
        // floor.
        std::vector<std::uint8_t> copy(bytes.size());
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
// The second argument becomes the row's suffix and the third is the maker, so each decoder has a
// memcpy row over an identical payload.
BENCHMARK_CAPTURE(BM_MemcpySameBytes, model_set, large_model_set)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MemcpySameBytes, fighter_table, large_fighter_table)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
