#include "sexp/node_block_cache.h"

#include <cstring>
#include <mutex>
#include <new>

namespace bsexp::detail {

namespace {

// Each block starts with its size, so a block handed out again for a smaller array is
// still released whole.
constexpr std::size_t kNodeBlockHeader = 16;

struct KeptNodeBlock {
    std::mutex mutex;
    void* block = nullptr;
    std::size_t bytes = 0;
};

// Never destroyed: documents may be freed by other static destructors at exit.
KeptNodeBlock& kept_node_block()
{
    static KeptNodeBlock& kept = *new KeptNodeBlock;
    return kept;
}

std::size_t node_block_bytes(void* block)
{
    std::size_t bytes;
    std::memcpy(&bytes, static_cast<char*>(block) - kNodeBlockHeader, sizeof bytes);
    return bytes;
}

void node_block_release(void* block) noexcept
{
    if (block != nullptr)
        ::operator delete(static_cast<char*>(block) - kNodeBlockHeader);
}

} // namespace

void* node_block_take(std::size_t bytes)
{
    KeptNodeBlock& kept = kept_node_block();
    {
        const std::lock_guard<std::mutex> lock(kept.mutex);
        if (kept.block != nullptr && kept.bytes >= bytes && kept.bytes / 2 <= bytes) {
            void* block = kept.block;
            kept.block = nullptr;
            kept.bytes = 0;
            return block;
        }
    }
    char* base = static_cast<char*>(::operator new(bytes + kNodeBlockHeader));
    std::memcpy(base, &bytes, sizeof bytes);
    return base + kNodeBlockHeader;
}

void node_block_give(void* block) noexcept
{
    const std::size_t bytes = node_block_bytes(block);
    if (bytes > kNodeBlockKeepMaxBytes) {
        node_block_release(block);
        return;
    }
    KeptNodeBlock& kept = kept_node_block();
    void* old = nullptr;
    {
        const std::lock_guard<std::mutex> lock(kept.mutex);
        old = kept.block;
        kept.block = block;
        kept.bytes = bytes;
    }
    node_block_release(old);
}

} // namespace bsexp::detail
