#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

struct World;

// A golden per-step hash stream of a simulation test. Besides folding each step's world
// hash into the stream it keeps each step's state part hashes, so that a mismatch names
// the parts that went wrong at the first step that differs from the part trace kept
// beside the golden: tests/fixtures/golden_parts/<suite>.<test>.<n>.txt, the parts that
// changed at each step. Run the tests with QT_UPDATE_GOLDENS=1 to rewrite the traces,
// then paste the printed streams back.
class GoldenStream {
public:
    GoldenStream();

    // One step's World.
    void add(const World& world);
    std::uint64_t stream() const { return stream_; }

    // Success when the stream equals golden; otherwise the actual stream and the parts
    // that differ at the first differing step.
    testing::AssertionResult matches(std::uint64_t golden) const;

private:
    std::string name_;
    std::uint64_t stream_;
    std::vector<std::string> names_;                // the part names, in list order
    std::vector<std::vector<std::uint64_t>> steps_; // each step's part hashes
};
