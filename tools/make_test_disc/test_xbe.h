#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The made-up executable's certificate: its title id reads "QT-001" in a lister.
inline constexpr std::uint32_t kTestXbeBase = 0x10000;
inline constexpr std::uint32_t kTestXbeCertificate = 0x10200;
inline constexpr std::uint32_t kTestXbeHeaderSize = 0x1000;
inline constexpr const char* kTestXbeTitle = "QUARRYTIDE TEST DISC";
// The retail file's size: the made-up file differs from it only in title id and digest.
inline constexpr std::size_t kTestXbeFileSize = 5836800;

// One section of the made-up executable; its raw bytes follow the previous section's.
struct TestXbeSection {
    std::string name;
    std::uint32_t virtual_address = 0;
    std::uint32_t virtual_size = 0;
    std::uint32_t raw_size = 0;
    std::vector<std::uint8_t> bytes; // raw_size bytes, zero until poked
    std::uint32_t pool_used = 0;     // bytes handed out by add_string and add_pool_bytes
};

// Builds a default.xbe whose tables sit at the addresses the extraction reads. Every write
// names its owner (a fixture or family) and is recorded, so two owners writing the same
// byte are refused with both names. The first failure is kept and later calls do nothing.
class TestXbe {
public:
    // Starts with the default sections: .data over the table addresses and .rdata, the
    // string pool, after it.
    TestXbe();

    // Adds a section after the others in the file; raw_size may be below virtual_size (the
    // rest reads as zeros).
    bool add_section(const std::string& name, std::uint32_t virtual_address, std::uint32_t virtual_size,
                     std::uint32_t raw_size);

    bool poke_u8(const std::string& owner, std::uint32_t address, std::uint8_t value);
    bool poke_u16(const std::string& owner, std::uint32_t address, std::uint16_t value);
    bool poke_u32(const std::string& owner, std::uint32_t address, std::uint32_t value);
    bool poke_f32(const std::string& owner, std::uint32_t address, float value);
    bool poke_bytes(const std::string& owner, std::uint32_t address, const std::uint8_t* data,
                    std::size_t length);
    bool poke_bytes(const std::string& owner, std::uint32_t address, const std::vector<std::uint8_t>& data);
    // The bytes and a terminating NUL.
    bool poke_cstring(const std::string& owner, std::uint32_t address, std::string_view text);

    // Places the NUL-terminated text in the pool section and returns its address (0 after a
    // failure).
    std::uint32_t add_string(const std::string& owner, std::string_view text,
                             const std::string& pool = ".rdata");
    // Places bytes in the pool section at the given alignment; 0 after a failure.
    std::uint32_t add_pool_bytes(const std::string& owner, const std::vector<std::uint8_t>& data,
                                 std::uint32_t alignment, const std::string& pool = ".rdata");

    // Who wrote the byte at the address; empty when nobody did.
    std::string owner_at(std::uint32_t address) const;
    const std::vector<TestXbeSection>& sections() const { return sections_; }

    // The whole file: header, certificate, section headers and names, the sections' raw
    // bytes, padded to the retail size. False when the sections don't fit.
    bool finish(std::vector<std::uint8_t>& file);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    struct Placement {
        std::uint32_t end = 0; // one past the last byte
        std::string owner;
    };

    bool fail(std::string message);
    // The section whose stored bytes hold [address, address + length), or null with an error.
    TestXbeSection* stored_range(const std::string& owner, std::uint32_t address, std::size_t length);
    bool claim(const std::string& owner, std::uint32_t address, std::uint32_t length);

    std::vector<TestXbeSection> sections_;
    std::map<std::uint32_t, Placement> placements_; // by first address
    std::string error_;
};
