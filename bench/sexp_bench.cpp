// Benchmarks of the s-expression library, beside simdjson's DOM parser (its peer) and
// nlohmann-json on the equivalent JSON:
//   - parse throughput (MB/s) of a generated ~20 MB table-like document, with the node
//     array's size beside the text's (node_bytes_per_text_byte),
//   - reading every value of every row through the keyed readers, on a fresh parse,
//   - the same parse plus reading every value of every row through the typed readers,
//   - parse throughput of a ~1 MB settings-like file,
//   - keyed look-ups on a list of 10,000 children (and on a 10,000-key JSON object).
// The whole-document runs are repeated (bench_repeat.h). On both sides the input is made
// before the timed part: the s-expression text is copied into the string that sexp_parse
// takes (as a load moves the file it read), simdjson's padded input before its loop.
// Run a Release build: build/sexp-bench/bench/bench_sexp

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "bench_repeat.h"
#include "sexp/sexp.h"
#include "sexp/sexp_memory_stats.h"

namespace {

// ---- generated inputs ---------------------------------------------------------------

struct TextPair {
    // The two notations of one generated input, grown together in the same loop. Their lengths
    // differ, so each parser's MB/s is worked out from the length of its own text.
    std::string sexp;
    std::string json;
};

// Table rows like the game's data tables: ids, names, integers, floats, hex flags,
// short lists, and a comment line now and then.
TextPair make_table(std::size_t target_bytes)
{
    TextPair out;
    // The loop below tests the size before it adds a row, so the last row can run past the target;
    // the spare 4096 bytes leave room for it without a reallocation.
    out.sexp.reserve(target_bytes + 4096);
    out.json.reserve(target_bytes + 4096);
    // A fixed seed makes every run parse the same table, so results can be compared from run to
    // run. Adding, removing or reordering a draw below changes all the rows after it.
    std::mt19937 rng(20240601);
    out.sexp += "; generated part table\n";
    out.json += "[";
    static const char* kinds[] = {"arm", "leg", "body", "head", "booster", "weapon"};
    // Only the length of the s-expression text ends the loop. The JSON gets the same number of
    // rows, whatever its own size turns out to be.
    for (int id = 0; out.sexp.size() < target_bytes; ++id) {
        const int price = static_cast<int>(rng() % 99999);
        const int weight = static_cast<int>(rng() % 5000);
        // Gives 0.000 to 9.999 in steps of a thousandth: a draw of 1234 becomes 1.234. Both
        // notations get the same "%.3f" text, so neither parser has longer digits to read.
        const float ratio = static_cast<float>(rng() % 10000) / 1000.0f;
        const int flags = static_cast<int>(rng() % 256);
        const char* kind = kinds[rng() % 6];
        // The ranges are -100 to 99, 0 to 199 and 0 to 49, so only the first can be negative.
        // Declarators are evaluated from left to right, which keeps the order of the draws fixed.
        const int a = static_cast<int>(rng() % 200) - 100, b = static_cast<int>(rng() % 200),
                  c = static_cast<int>(rng() % 50);
        char ratio_text[32];
        std::snprintf(ratio_text, sizeof ratio_text, "%.3f", static_cast<double>(ratio));
        // Names repeat their number every 97 rows: id 100 gives Mk-3. They hold only letters,
        // digits, spaces and hyphens, so the JSON side can put them between quotes without
        // escaping; a name with a quote or a backslash would break it.
        const std::string name = std::string("Part ") + kind + " Mk-" + std::to_string(id % 97);
        // A comment line before every fiftieth row, such as "block 2" before id 100. JSON has no
        // comments, so only the s-expression parser has these to skip.
        if (id % 50 == 0)
            out.sexp += "; ---- block " + std::to_string(id / 50) + " ----\n";
        out.sexp += "(part (id " + std::to_string(id) + ") (kind " + kind + ") (name " +
                    bsexp::sexp_quote_string(name) + ") (price " + std::to_string(price) + ") (weight " +
                    std::to_string(weight) + ") (ratio " + ratio_text + ") (flags 0x" +
                    [&] {
                        // flags stays within 0 to 255, so two digits and the terminator fit. 255
                        // is written as 0xff here and as 255 in the JSON, which has no hex
                        // numbers.
                        char h[8];
                        std::snprintf(h, sizeof h, "%02x", flags);
                        return std::string(h);
                    }() +
                    ") (curve " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) +
                    "))\n";
        // The comma goes before every row except the first, because JSON allows none after the
        // last.
        if (id)
            out.json += ",";
        out.json += "\n{\"id\":" + std::to_string(id) + ",\"kind\":\"" + kind + "\",\"name\":\"" + name +
                    "\",\"price\":" + std::to_string(price) + ",\"weight\":" + std::to_string(weight) +
                    ",\"ratio\":" + ratio_text + ",\"flags\":" + std::to_string(flags) + ",\"curve\":[" +
                    std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + "]}";
    }
    out.json += "\n]\n";
    return out;
}

// A settings file: nested sections of named values of every kind, with comments
// and strings that need escapes.
TextPair make_settings(std::size_t target_bytes)
{
    TextPair out;
    std::mt19937 rng(7);
    out.sexp += "; settings\n(settings (version 3)\n";
    out.json += "{\"version\":3,\"sections\":[\n";
    // The size is tested once per section, so the text ends with a whole section and may pass the
    // target by up to one section.
    for (int s = 0; out.sexp.size() < target_bytes; ++s) {
        if (s)
            out.json += ",\n";
        out.sexp += "  ; section " + std::to_string(s) + "\n  (section (name \"section-" + std::to_string(s) +
                    "\")\n";
        out.json += "{\"name\":\"section-" + std::to_string(s) + "\",\"values\":{";
        for (int v = 0; v < 20; ++v) {
            const std::string key = "setting_" + std::to_string(v);
            if (v)
                out.json += ",";
            out.json += "\"" + key + "\":";
            out.sexp += "    (" + key + " ";
            // Twenty values over five kinds give each section four of each kind; setting_7, for
            // example, is a backslash string because 7 % 5 is 2.
            switch (v % 5) {
            case 0: {
                const int x = static_cast<int>(rng() % 100000);
                out.sexp += std::to_string(x);
                out.json += std::to_string(x);
                break;
            }
            case 1: {
                // Eighths are exact in binary, and to_string prints six decimals: a draw of 999
                // gives 124.875000.
                const std::string f = std::to_string(static_cast<double>(rng() % 1000) / 8.0);
                out.sexp += f;
                out.json += f;
                break;
            }
            case 2: {
                // The four backslashes in this source put two into the text, the escaped form of
                // one, so the parser has escapes to undo here. The string in the default case has
                // none.
                out.sexp += "\"C:\\\\Games\\\\Gravel Storm\\\\save " + std::to_string(rng() % 10) + "\"";
                out.json += "\"C:\\\\Games\\\\Gravel Storm\\\\save " + std::to_string(rng() % 10) + "\"";
                break;
            }
            case 3: {
                // The value is itself a list with a leading symbol, one level deeper than the
                // other kinds; the JSON side carries only the two numbers.
                out.sexp += "(vec2 0.25 -1.5)";
                out.json += "[0.25,-1.5]";
                break;
            }
            default: {
                out.sexp += "\"plain text value for a menu label\"";
                out.json += "\"plain text value for a menu label\"";
                break;
            }
            }
            out.sexp += ")\n";
        }
        out.sexp += "  )\n";
        // Closes the values object and then the section; the array of sections stays open until
        // after the loop.
        out.json += "}}";
    }
    out.sexp += ")\n";
    out.json += "\n]}\n";
    return out;
}

const TextPair& table_texts()
{
    // Built on the first call and then shared by every table benchmark. The callers fetch it
    // before their loops, so building it is not timed. The target is 20 * 1048576 = 20971520 bytes
    // of s-expression text.
    static const TextPair t = make_table(20u << 20);
    return t;
}
const TextPair& settings_texts()
{
    // The target is 1048576 bytes, and text_MB divides by a million, so the s-expression run shows
    // about 1.05.
    static const TextPair t = make_settings(1u << 20);
    return t;
}

// ---- parse throughput -----------------------------------------------------------------

// A load reads the file into a string and moves it into sexp_parse; that string is made
// outside the timed part, as simdjson's padded input is made outside its loop.
void parse_sexp(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        state.PauseTiming();
        // sexp_parse is handed the string by move, so every iteration needs a new copy, made while
        // the clock is stopped.
        std::string input = text;
        state.ResumeTiming();
        // The document is destroyed at the end of the loop body with the clock running, so the
        // throughput includes freeing it.
        bsexp::SexpDocument doc = bsexp::sexp_parse(std::move(input));
        if (!doc.ok)
            state.SkipWithError("parse failed");
        // Makes the node array count as used, so that the compiler can't drop the parse.
        benchmark::DoNotOptimize(doc.storage->nodes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    state.counters["text_MB"] = static_cast<double>(text.size()) / 1e6;
    // One more parse, after the loop and so not timed, only to measure the nodes. It takes the
    // text without moving from it, as the text belongs to the shared static.
    state.counters["node_bytes_per_text_byte"] =
        bsexp::sexp_memory_stats(bsexp::sexp_parse_text(text)).node_bytes_per_text_byte;
}

// simdjson's DOM parse as its documentation has it: one parser reused for every parse.
void parse_simdjson(benchmark::State& state, const std::string& text)
{
    // simdjson reads in wide blocks that may run past the last character, so it needs a copy with
    // spare bytes behind the text.
    const simdjson::padded_string padded(text);
    // The parser owns the parsed document and uses its buffers again for the next parse. An
    // element is therefore valid only until the next call of parse, and there is no tree to free
    // in each iteration.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(padded).get(root) != simdjson::SUCCESS)
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    state.counters["text_MB"] = static_cast<double>(text.size()) / 1e6;
}

void parse_json(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        // Malformed text makes parse throw, so there is no result to check here. The tree is freed
        // inside the timed loop, as the s-expression document is.
        nlohmann::json j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    state.counters["text_MB"] = static_cast<double>(text.size()) / 1e6;
}

// Every value of every table row, as a table reader would take them.
struct RowSums {
    // The totals exist so that every value read has an effect on the result. The callers pass them
    // to DoNotOptimize, which stops the compiler from leaving reads out.
    std::int64_t ints = 0;
    double floats = 0;
    std::size_t text_bytes = 0;
};

// Finds each value by its key within the row, in the order in which make_table writes them. A key
// that isn't found adds 0 or an empty text, so a damaged row would lower the sums and not stop the
// run.
RowSums read_rows_sexp(const bsexp::SexpDocument& doc)
{
    RowSums sums;
    const std::uint32_t forms = bsexp::sexp_top_form_count(doc);
    for (std::uint32_t i = 0; i < forms; ++i) {
        const bsexp::SexpRef row = bsexp::sexp_top_form(doc, i);
        sums.ints += bsexp::sexp_int_by_key(row, "id").value_or(0);
        sums.text_bytes += bsexp::sexp_text_by_key(row, "kind").value_or("").size();
        sums.text_bytes += bsexp::sexp_string_by_key(row, "name").value_or("").size();
        sums.ints += bsexp::sexp_int_by_key(row, "price").value_or(0);
        sums.ints += bsexp::sexp_int_by_key(row, "weight").value_or(0);
        sums.floats += bsexp::sexp_float_by_key(row, "ratio").value_or(0.0f);
        sums.ints += bsexp::sexp_int_by_key(row, "flags").value_or(0);
        for (std::uint32_t k = 0; k < 3; ++k) {
            // k picks one of the three values after the key: for (curve -20 35 7), k = 0, 1 and 2
            // add -20, 35 and 7.
            sums.ints += bsexp::sexp_node_int(bsexp::sexp_value_by_key(row, "curve", k));
        }
    }
    return sums;
}

// Takes the same values as read_rows_sexp. The row is const, and operator[] on a const object
// requires the key to exist, so a field read here must be one that make_table writes in every row.
RowSums read_rows_json(const nlohmann::json& rows)
{
    RowSums sums;
    for (const nlohmann::json& row : rows) {
        sums.ints += row["id"].get<std::int64_t>();
        // get_ref looks at the stored string in place, while the name on the next line is copied
        // out into a new string. read_rows_simdjson keeps the same split, so that the work stays
        // comparable.
        sums.text_bytes += row["kind"].get_ref<const std::string&>().size();
        sums.text_bytes += row["name"].get<std::string>().size();
        sums.ints += row["price"].get<std::int64_t>();
        sums.ints += row["weight"].get<std::int64_t>();
        // Read as a double here and as a float from the s-expression, so the two float sums can
        // differ in their last digits.
        sums.floats += row["ratio"].get<double>();
        sums.ints += row["flags"].get<std::int64_t>();
        for (const nlohmann::json& v : row["curve"])
            sums.ints += v.get<std::int64_t>();
    }
    return sums;
}

// Reads one field with a fallback in place of an error: a missing number counts as 0 and a missing
// text as empty, much like value_or in read_rows_sexp.
template <typename T>
T simdjson_get(simdjson::dom::object row, const char* key)
{
    T v{};
    // row[key] carries its error along, so this one test covers both a missing key and a value of
    // another type.
    if (row[key].get(v) != simdjson::SUCCESS)
        return T{};
    return v;
}

RowSums read_rows_simdjson(simdjson::dom::element root)
{
    RowSums sums;
    simdjson::dom::array rows;
    // A root that isn't an array leaves the sums at zero.
    if (root.get(rows) != simdjson::SUCCESS)
        return sums;
    for (simdjson::dom::element e : rows) {
        simdjson::dom::object row;
        if (e.get(row) != simdjson::SUCCESS)
            continue;
        sums.ints += simdjson_get<std::int64_t>(row, "id");
        sums.text_bytes += simdjson_get<std::string_view>(row, "kind").size();
        // The view is copied into a string on purpose, to match the copy that read_rows_json makes
        // of the name.
        sums.text_bytes += std::string(simdjson_get<std::string_view>(row, "name")).size();
        sums.ints += simdjson_get<std::int64_t>(row, "price");
        sums.ints += simdjson_get<std::int64_t>(row, "weight");
        sums.floats += simdjson_get<double>(row, "ratio");
        sums.ints += simdjson_get<std::int64_t>(row, "flags");
        for (simdjson::dom::element v : simdjson_get<simdjson::dom::array>(row, "curve"))
            sums.ints += v.get_int64().value_unsafe();
    }
    return sums;
}

void BM_Table20MB_Sexp(benchmark::State& state)
{
    parse_sexp(state, table_texts().sexp);
}
void BM_Table20MB_Simdjson(benchmark::State& state)
{
    parse_simdjson(state, table_texts().json);
}
void BM_Table20MB_Json(benchmark::State& state)
{
    parse_json(state, table_texts().json);
}

void BM_Table20MB_SexpParseAndRead(benchmark::State& state)
{
    const std::string& text = table_texts().sexp;
    for (auto _ : state) {
        state.PauseTiming();
        std::string input = text; // the loaded file, as in parse_sexp
        state.ResumeTiming();
        const bsexp::SexpDocument doc = bsexp::sexp_parse(std::move(input));
        // Reading happens with the clock running, so this run less BM_Table20MB_Sexp gives roughly
        // the cost of the reads.
        const RowSums sums = read_rows_sexp(doc);
        benchmark::DoNotOptimize(sums);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void BM_Table20MB_SimdjsonParseAndRead(benchmark::State& state)
{
    const simdjson::padded_string padded(table_texts().json);
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(padded).get(root) != simdjson::SUCCESS)
            state.SkipWithError("parse failed");
        // The reads must be finished before the next iteration, because root points into the
        // parser and the next parse replaces what it holds.
        const RowSums sums = read_rows_simdjson(root);
        benchmark::DoNotOptimize(sums);
    }
    // size() leaves out the padding, so the rate counts the bytes of the JSON text alone.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(padded.size()));
}

// The keyed reads of every row alone, each on a fresh parse (the per-node caches start
// empty, as after a load); the parse is not timed.
void BM_Table20MB_SexpKeyedReads(benchmark::State& state)
{
    const std::string& text = table_texts().sexp;
    for (auto _ : state) {
        state.PauseTiming();
        // A new document in every iteration is what keeps the caches empty; with one document kept
        // outside the loop, later iterations would find them filled. It is parsed with the clock
        // stopped but freed at the end of the body with the clock running.
        const bsexp::SexpDocument doc = bsexp::sexp_parse_text(text);
        state.ResumeTiming();
        const RowSums sums = read_rows_sexp(doc);
        benchmark::DoNotOptimize(sums);
    }
}

void BM_Table20MB_SimdjsonKeyedReads(benchmark::State& state)
{
    const simdjson::padded_string padded(table_texts().json);
    simdjson::dom::parser parser;
    for (auto _ : state) {
        state.PauseTiming();
        simdjson::dom::element root;
        // Parsed again each time to mirror the s-expression run, again with the clock stopped. The
        // parser keeps its buffers, so no document is freed in the timed part.
        if (parser.parse(padded).get(root) != simdjson::SUCCESS)
            state.SkipWithError("parse failed");
        state.ResumeTiming();
        const RowSums sums = read_rows_simdjson(root);
        benchmark::DoNotOptimize(sums);
    }
}

void BM_Table20MB_JsonParseAndRead(benchmark::State& state)
{
    const std::string& text = table_texts().json;
    for (auto _ : state) {
        // Being const, rows can only be read, and a missing key isn't quietly added as it would be
        // by operator[] on a mutable object.
        const nlohmann::json rows = nlohmann::json::parse(text);
        const RowSums sums = read_rows_json(rows);
        benchmark::DoNotOptimize(sums);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void BM_Settings1MB_Sexp(benchmark::State& state)
{
    parse_sexp(state, settings_texts().sexp);
}
void BM_Settings1MB_Json(benchmark::State& state)
{
    parse_json(state, settings_texts().json);
}

using qt_bench::repeated;

BENCHMARK(BM_Table20MB_Sexp)->Unit(benchmark::kMillisecond)->Apply(repeated);
BENCHMARK(BM_Table20MB_Simdjson)->Unit(benchmark::kMillisecond)->Apply(repeated);
BENCHMARK(BM_Table20MB_Json)->Unit(benchmark::kMillisecond)->Apply(repeated);
BENCHMARK(BM_Table20MB_SexpKeyedReads)->Unit(benchmark::kMillisecond)->Apply(repeated);
BENCHMARK(BM_Table20MB_SimdjsonKeyedReads)->Unit(benchmark::kMillisecond)->Apply(repeated);
BENCHMARK(BM_Table20MB_SexpParseAndRead)->Unit(benchmark::kMillisecond)->Apply(repeated);
BENCHMARK(BM_Table20MB_SimdjsonParseAndRead)->Unit(benchmark::kMillisecond)->Apply(repeated);
BENCHMARK(BM_Table20MB_JsonParseAndRead)->Unit(benchmark::kMillisecond)->Apply(repeated);
// The settings text is about a twentieth of the table's size, so these two report in microseconds.
BENCHMARK(BM_Settings1MB_Sexp)->Unit(benchmark::kMicrosecond)->Apply(repeated);
BENCHMARK(BM_Settings1MB_Json)->Unit(benchmark::kMicrosecond)->Apply(repeated);

// ---- keyed look-ups on a 10,000-child list ----------------------------------------------

constexpr int kLookupRows = 10000;

// One table of 10,000 entries, held both as a parsed s-expression and as a JSON object, with the
// keys that both sides look up.
struct LookupData {
    bsexp::SexpDocument doc;
    nlohmann::json json;
    std::vector<std::string> keys; // looked up in a shuffled order
};

const LookupData& lookup_data()
{
    // The lambda runs once, on the first call, and lets the data be filled step by step and still
    // be const afterwards. The look-up benchmarks share it and call it before their loops.
    static const LookupData d = [] {
        LookupData out;
        std::string sexp = "(table";
        std::string json = "{";
        for (int i = 0; i < kLookupRows; ++i) {
            // Steps of 7 make the keys unique and different from their positions: i = 3 gives
            // row_21 with the value 3, and the last key is row_69993.
            const std::string key = "row_" + std::to_string(i * 7);
            sexp += " (" + key + " " + std::to_string(i) + ")";
            if (i)
                json += ",";
            json += "\"" + key + "\":" + std::to_string(i);
            out.keys.push_back(key);
        }
        sexp += ")";
        json += "}";
        out.doc = bsexp::sexp_parse(std::move(sexp));
        out.json = nlohmann::json::parse(json);
        // Shuffled only after both texts are built, so the children keep their order and the
        // look-ups jump about in it instead of walking along. The fixed seed repeats the same
        // order with the same standard library.
        std::shuffle(out.keys.begin(), out.keys.end(), std::mt19937(99));
        return out;
    }();
    return d;
}

void BM_Lookup10k_SexpIntByKey(benchmark::State& state)
{
    const LookupData& d = lookup_data();
    const bsexp::SexpRef table = bsexp::sexp_top_form(d.doc, 0);
    benchmark::DoNotOptimize(bsexp::sexp_int_by_key(table, d.keys[0])); // the index is built once, outside
    std::size_t i = 0;
    std::int64_t sum = 0;
    for (auto _ : state) {
        // The result is dereferenced without a test, which holds because every key in the list was
        // also written into the table.
        sum += *bsexp::sexp_int_by_key(table, d.keys[i]);
        // Starts over after the last of the 10,000 keys. A comparison costs less than a remainder,
        // which matters in a loop body this short.
        if (++i == d.keys.size())
            i = 0;
    }
    // Uses the sum once after the loop, so the look-ups that feed it have to be carried out.
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_Lookup10k_SexpFindList(benchmark::State& state)
{
    const LookupData& d = lookup_data();
    const bsexp::SexpRef table = bsexp::sexp_top_form(d.doc, 0);
    // Does one look-up before the loop, as BM_Lookup10k_SexpIntByKey does, so that work done only
    // the first time isn't timed.
    benchmark::DoNotOptimize(bsexp::sexp_find_list(table, d.keys[0]));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bsexp::sexp_find_list(table, d.keys[i]));
        if (++i == d.keys.size())
            i = 0;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// First look-up in a freshly parsed 10,000-child list: parse plus building the index.
void BM_Lookup10k_SexpParseAndFirstLookup(benchmark::State& state)
{
    const LookupData& d = lookup_data();
    // The document keeps the text it was parsed from, so the same 10,000-child list can be parsed
    // again without building it a second time.
    const std::string& text = d.doc.storage->text;
    for (auto _ : state) {
        bsexp::SexpDocument doc = bsexp::sexp_parse_text(text);
        // The document is new in every iteration, so this is always its first look-up. The keys
        // were shuffled, so keys[0] is one fixed key but not necessarily the first child.
        benchmark::DoNotOptimize(bsexp::sexp_int_by_key(bsexp::sexp_top_form(doc, 0), d.keys[0]));
    }
}

void BM_Lookup10k_JsonFind(benchmark::State& state)
{
    const LookupData& d = lookup_data();
    std::size_t i = 0;
    std::int64_t sum = 0;
    for (auto _ : state) {
        // nlohmann::json keeps an object in a std::map by default, so a find among 10,000 keys
        // takes about 14 string comparisons, since 2^14 is 16384. The result isn't tested against
        // end(), as every key is present.
        const auto it = d.json.find(d.keys[i]);
        sum += it->get<std::int64_t>();
        if (++i == d.keys.size())
            i = 0;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

BENCHMARK(BM_Lookup10k_SexpIntByKey);
BENCHMARK(BM_Lookup10k_SexpFindList);
// Each iteration parses the whole list, so this one reports in microseconds; the others time a
// single look-up and keep the default nanoseconds.
BENCHMARK(BM_Lookup10k_SexpParseAndFirstLookup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Lookup10k_JsonFind);

} // namespace

BENCHMARK_MAIN();
