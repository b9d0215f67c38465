/*
 * Folds the world hash of each step into one stream and keeps the part hashes of every step, so
 * that a mismatch can be traced to a step and its parts. A test constructs the object, calls add
 * once per step and then matches with its golden value. matches compares the streams first and
 * reads the trace file only to explain a failure.
 */
#include "world/support/golden_stream.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "support/test_support.h"
#include "world/hash/state_part_hash.h"
#include "world/support/world_stream_hash.h"

namespace {

std::string hex(std::uint64_t v)
{
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// The test's name and how many golden streams it has made so far.
std::string next_stream_name()
{
    // The statics outlive each object, so the second stream made in test A.B is named A.B.1 after
    // A.B.0. The order in which a test makes its streams therefore picks their trace files.
    static std::string last_test;
    static int ordinal = 0;
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    const std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : "none";
    ordinal = test == last_test ? ordinal + 1 : 0;
    last_test = test;
    return test + "." + std::to_string(ordinal);
}

std::filesystem::path trace_path(const std::string& name)
{
    return qt_test::fixtures_dir() / "golden_parts" / (name + ".txt");
}

// Each entry of steps is the full set of part hashes at that step, although the file holds only
// the changes.
struct Trace {
    std::uint64_t golden = 0;
    std::vector<std::map<std::string, std::uint64_t>> steps;
};

// Trace text: "golden <hex>", then per step "at <n>" and the parts whose hash changed
// since the step before (all of them at the first step), one "<name> <hex>" a line.
bool read_trace(const std::filesystem::path& path, Trace& trace)
{
    std::ifstream in(path);
    std::string word;
    if (!(in >> word) || word != "golden" || !(in >> std::hex >> trace.golden)) {
        return false;
    }
    std::map<std::string, std::uint64_t> current;
    bool in_step = false;
    while (in >> word) {
        if (word == "at") {
            // The number is read only to get past it; steps count by their order. std::dec is
            // needed because the stream stays in hex after reading a hash.
            std::size_t n = 0;
            in >> std::dec >> n;
            // A step is complete only when the next "at" or the end of the file is reached, so the
            // last one is pushed after the loop.
            if (in_step) {
                trace.steps.push_back(current);
            }
            in_step = true;
            continue;
        }
        std::uint64_t h = 0;
        if (!(in >> std::hex >> h)) {
            return false;
        }
        // Parts not listed at a step keep their earlier hash in current. Names are read as single
        // words, so they must contain no space and none may be "at".
        current[word] = h;
    }
    if (in_step) {
        trace.steps.push_back(current);
    }
    return true;
}

} // namespace

GoldenStream::GoldenStream() : name_(next_stream_name()), stream_(0xCBF29CE484222325ull)
{
}

void GoldenStream::add(const World& world)
{
    stream_ = stream_fold(stream_, world_stream_hash(world));
    std::vector<StatePartHash> parts;
    hash_state_parts(world, parts);
    // Names are taken from the first step alone and later hashes are matched to them by position,
    // so hash_state_parts has to list the same parts in the same order at every step.
    if (names_.empty()) {
        for (const StatePartHash& p : parts) {
            names_.push_back(p.name);
        }
    }
    std::vector<std::uint64_t> hashes;
    hashes.reserve(parts.size());
    for (const StatePartHash& p : parts) {
        hashes.push_back(p.hash);
    }
    steps_.push_back(std::move(hashes));
}

testing::AssertionResult GoldenStream::matches(std::uint64_t golden) const
{
    const std::filesystem::path path = trace_path(name_);
    // The trace is written with the actual stream even when golden differs. The test then still
    // fails, until the value in its source is replaced by the printed one.
    if (std::getenv("QT_UPDATE_GOLDENS") != nullptr) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::trunc);
        out << "golden " << hex(stream_) << "\n";
        for (std::size_t s = 0; s < steps_.size(); ++s) {
            out << "at " << s << "\n";
            for (std::size_t p = 0; p < names_.size(); ++p) {
                if (s == 0 || steps_[s][p] != steps_[s - 1][p]) {
                    out << names_[p] << " " << hex(steps_[s][p]) << "\n";
                }
            }
        }
    }
    if (stream_ == golden) {
        return testing::AssertionSuccess();
    }
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << "stream 0x" << hex(stream_) << " (golden 0x" << hex(golden) << ")";
    Trace trace;
    // A trace recorded for another golden would name the wrong parts, so it is not used.
    if (!read_trace(path, trace) || trace.golden != golden) {
        return failure << "; no part trace for this golden in " << path.string()
                       << " (QT_UPDATE_GOLDENS=1 writes it)";
    }
    for (std::size_t s = 0; s < steps_.size() && s < trace.steps.size(); ++s) {
        std::string differ;
        for (std::size_t p = 0; p < names_.size(); ++p) {
            const auto it = trace.steps[s].find(names_[p]);
            if (it == trace.steps[s].end() || it->second != steps_[s][p]) {
                differ += (differ.empty() ? "" : " ") + names_[p];
            }
        }
        if (!differ.empty()) {
            return failure << "; first differing step " << s << ": " << differ;
        }
    }
    // Reached when the parts agree at every step both runs have, which leaves the step counts to
    // report.
    return failure << "; the run took " << steps_.size() << " steps, the golden " << trace.steps.size();
}
