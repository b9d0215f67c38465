/*
 * Runs outside programs and builds byte strings, giving the audio tests references that don't
 * depend on the code under test. python_model goes through run_tool, which records a test failure
 * on a nonzero exit yet still returns the output, so the caller carries on. The put functions
 * append little-endian fields, and xbox_ima_wav assembles its header from them.
 */
#include "audio_oracles.h"

#include <gtest/gtest.h>

namespace audio_oracle {

std::string quoted(const std::filesystem::path& path)
{
    return "'" + path.string() + "'";
}

std::string run_tool(const std::string& command)
{
    int status = 0;
    std::string out = disc_test::command_output(command, status);
    EXPECT_EQ(status, 0) << command << "\n" << out;
    return out;
}

std::string python_model(const std::string& script, const std::string& arguments)
{
    return run_tool(std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_AUDIO_MODELS + "/" + script + "' " +
                    arguments);
}

std::string bytes_text(const std::vector<std::uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> text_bytes(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

void put_u16(std::string& out, std::uint32_t value)
{
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

void put_u32(std::string& out, std::uint32_t value)
{
    put_u16(out, value & 0xFFFF);
    put_u16(out, value >> 16);
}

std::string random_bytes(std::size_t count, std::uint32_t seed)
{
    // The C++ standard fixes mt19937's sequence, so a seed gives the same bytes on any platform.
    std::mt19937 random(seed);
    std::string out(count, '\0');
    for (char& c : out)
        c = char(random() & 0xFF);
    return out;
}

std::string xbox_ima_wav(const std::string& blocks, std::uint32_t channels, std::uint32_t rate)
{
    std::string fmt;
    put_u16(fmt, 0x69);
    put_u16(fmt, channels);
    put_u32(fmt, rate);
    // A block holds 36 bytes a channel for 64 frames, so mono at 22050 Hz gives 22050 * 36 / 64 =
    // 12403 bytes a second.
    put_u32(fmt, rate * 36 * channels / 64);
    put_u16(fmt, 36 * channels);
    put_u16(fmt, 4);
    put_u16(fmt, 2);
    put_u16(fmt, 64);
    std::string wav = "RIFF";
    // The RIFF size leaves out its own 8-byte header: with the 20-byte fmt body it is 40 plus the
    // blocks.
    put_u32(wav, std::uint32_t(4 + 8 + fmt.size() + 8 + blocks.size()));
    wav += "WAVEfmt ";
    put_u32(wav, std::uint32_t(fmt.size()));
    wav += fmt + "data";
    put_u32(wav, std::uint32_t(blocks.size()));
    return wav + blocks;
}

} // namespace audio_oracle
