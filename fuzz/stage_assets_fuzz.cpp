// libFuzzer target for the two stage asset readers. An input whose first byte is even is a
// route-graph file as it stands; otherwise its next sixteen bytes are a grid's four counts
// (kept small) and the rest its triangles and refs behind a 32 x 4 x 32 header, so that the
// grid step gets past its lattice check, and the fuzzer decides whether the size closes.
// Either reader answers all or nothing, and what it accepts is a text of its form.

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "extract/collision/collision_grid_text.h"
#include "extract/nav/enpt_graph.h"
#include "fuzz_check.h"
#include "sexp/sexp_parser.h"
#include "sexp/sexp_tree.h"

namespace {

bool stage_assets_known_error(std::string_view error)
{
    if (error == "no ENPT magic")
        return true;
    if (error.substr(0, 5) != "node ")
        return false;
    std::string_view tail = error.substr(5);
    const std::size_t digits = tail.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string_view::npos)
        return false;
    tail.remove_prefix(digits);
    return tail == " runs past the file" || tail == "'s spline runs past the file" ||
           tail == " links to no node";
}

void stage_assets_graph(std::span<const std::uint8_t> bytes)
{
    std::string error = "kept";
    const std::string text = extract::read_enpt_graph(bytes, error);
    if (text.empty()) {
        CHECK(error.empty() || stage_assets_known_error(error));
        CHECK(!error.empty() || (bytes.size() >= 12 && bytes[11] == 0));
        return;
    }
    CHECK(error == "kept");
    const bsexp::SexpDocument doc = bsexp::sexp_parse("(enpt" + text + ")");
    CHECK(doc.ok);
    CHECK(bsexp::sexp_child_count(bsexp::sexp_top_form(doc, 0)) == 1 + extract::enpt_node_count(bytes));
}

void stage_assets_grid(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(extract::kGridHeaderBytes, 0);
    const std::uint32_t lattice[3] = {32, 4, 32};
    std::memcpy(bytes.data(), lattice, sizeof lattice);
    std::uint32_t counts[4] = {};
    std::memcpy(counts, data, size < sizeof counts ? size : sizeof counts);
    // A few triangles and refs: the size check, not the text's length, is under test.
    counts[0] %= 8;
    counts[1] %= 64;
    counts[2] %= 8;
    counts[3] %= 64;
    std::memcpy(bytes.data() + 24, counts, 8);
    std::memcpy(bytes.data() + 16424, counts + 2, 8);
    const std::size_t used = size < sizeof counts ? size : sizeof counts;
    bytes.insert(bytes.end(), data + used, data + size);
    const std::uint32_t words[extract::kGridSurfaceWords] = {};
    extract::CollisionGridText out;
    out.text = "kept";
    const extract::GridRefusal refusal = extract::collision_grid_text(bytes, 3, "fuzz+0x0", words, out);
    const std::uint64_t expected = extract::kGridHeaderBytes + 52 * (std::uint64_t{counts[0]} + counts[2]) +
                                   4 * (std::uint64_t{counts[1]} + counts[3]);
    if (refusal != extract::GridRefusal::none) {
        CHECK(refusal == extract::GridRefusal::wrong_close && bytes.size() != expected);
        CHECK(out.text == "kept");
        return;
    }
    CHECK(bytes.size() == expected);
    CHECK(out.triangles == counts[0] && out.floor_triangles == counts[2]);
    const bsexp::SexpDocument doc = bsexp::sexp_parse(out.text);
    CHECK(doc.ok && bsexp::sexp_top_form_count(doc) == 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || data[0] % 2 == 0) {
        stage_assets_graph(std::span<const std::uint8_t>(data, size).subspan(size == 0 ? 0 : 1));
        return 0;
    }
    stage_assets_grid(data + 1, size - 1);
    return 0;
}
