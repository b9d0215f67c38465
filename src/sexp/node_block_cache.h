#pragma once

// Storage of large node arrays. The last large array freed is kept (one block, up to
// kNodeBlockKeepMaxBytes) for the next parse: a program that loads large texts one
// after another then writes pages already mapped instead of having the kernel zero
// fresh ones, which otherwise costs a large parse about a third of its time.
// Thread-safe.

#include <cstddef>

namespace bsexp::detail {

// Arrays of this many bytes or more are taken and given back here.
inline constexpr std::size_t kNodeBlockMinBytes = std::size_t{1} << 20;
// A freed block larger than this is released, not kept.
inline constexpr std::size_t kNodeBlockKeepMaxBytes = std::size_t{256} << 20;

// A block of at least bytes (kNodeBlockMinBytes or more): the kept one when it is
// large enough and at most twice that size, else a new one.
void* node_block_take(std::size_t bytes);

// Gives back a block from node_block_take; it becomes the kept block (the one kept
// before is released).
void node_block_give(void* block) noexcept;

} // namespace bsexp::detail
