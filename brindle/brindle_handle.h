#pragma once

struct BrindleContext;

// The game's one-pointer handle to the framework object. Going away shuts the framework
// down (again, which is harmless) and frees it.
struct BrindleHandle {
    BrindleContext* context = nullptr;

    BrindleHandle() = default;
    ~BrindleHandle();
    BrindleHandle(const BrindleHandle&) = delete;
    BrindleHandle& operator=(const BrindleHandle&) = delete;
    BrindleHandle(BrindleHandle&& other) noexcept : context(other.context) { other.context = nullptr; }
    BrindleHandle& operator=(BrindleHandle&& other) noexcept;
};
