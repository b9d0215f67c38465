#pragma once

struct BrindleContext;

// The one owner of the framework object. Going away shuts the framework down (again,
// which is harmless), destroys its members and frees it.
struct BrindleHandle {
    BrindleContext* context = nullptr;

    BrindleHandle() = default;
    ~BrindleHandle();
    BrindleHandle(const BrindleHandle&) = delete;
    BrindleHandle& operator=(const BrindleHandle&) = delete;
    BrindleHandle(BrindleHandle&& other) noexcept : context(other.context) { other.context = nullptr; }
    // Releases the held context as the destructor does, then takes the other's; moving
    // a handle into itself changes nothing.
    BrindleHandle& operator=(BrindleHandle&& other) noexcept;
};
