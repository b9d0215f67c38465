#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A whole file mapped read-only and private. Move-only; unmaps on destruction.
class MappedFile {
public:
    enum class Result { ok, cannot_open, not_regular, empty, cannot_map };

    MappedFile() = default;
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Drops any mapping held, then maps path, which must be a regular file (a FIFO or a
    // device is refused without blocking). The descriptor is closed at once; the mapping stays.
    Result map(const std::string& path);
    void unmap();

    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool is_mapped() const { return data_ != nullptr; }

private:
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};
