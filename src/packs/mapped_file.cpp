/*
 * Owns one mapping of a file, held as a pointer and a size that are set and cleared together. A
 * null data_ means nothing is mapped, and map, unmap, the moves and the destructor all rely on
 * that.
 */
#include "packs/mapped_file.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "sexp/regular_file.h"

MappedFile::~MappedFile()
{
    unmap();
}

// The source is emptied as it is read, so only one object ever unmaps the region.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0))
{
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept
{
    // Without this test a self-move would unmap the region and lose it.
    if (this != &other) {
        unmap();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

MappedFile::Result MappedFile::map(const std::string& path)
{
    // Done before anything can fail, so after any result but ok the object is empty.
    unmap();
    RegularFileResult why = RegularFileResult::ok;
    int fd = open_regular_file(path, why);
    if (fd < 0) {
        return why == RegularFileResult::not_regular ? Result::not_regular : Result::cannot_open;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        ::close(fd);
        return Result::cannot_open;
    }
    // mmap refuses a length of zero, so an empty file gets its own result instead of cannot_map.
    if (status.st_size <= 0) {
        ::close(fd);
        return Result::empty;
    }
    std::size_t size = static_cast<std::size_t>(status.st_size);
    void* base = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (base == MAP_FAILED) {
        return Result::cannot_map;
    }
    data_ = static_cast<const std::uint8_t*>(base);
    size_ = size;
    return Result::ok;
}

void MappedFile::unmap()
{
    if (data_ != nullptr) {
        ::munmap(const_cast<std::uint8_t*>(data_), size_);
    }
    data_ = nullptr;
    size_ = 0;
}
