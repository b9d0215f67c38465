/*
 * Supplies the music tests with a made-up song table, a Jukebox filled from it and the output of a
 * reference script to compare with. The table goes through the real parser and reader, so a fault
 * there shows up in these tests too.
 */
#include "music_test_support.h"

#include <cstdio>
#include <memory>

#include <gtest/gtest.h>

#include "music/songs.h"
#include "sexp/sexp_parser.h"

namespace music_test {

std::string songs_table_text(int count)
{
    std::string text = "(version 1)\n";
    for (int i = 0; i < count; ++i)
        text += "(song (id " + std::to_string(i) + ") (wave " + std::to_string(100 + i) + ") (title \"Song " +
                std::to_string(i) + "\") (artist \"Artist " + std::to_string(i) + "\"))\n";
    return text;
}

Jukebox jukebox_with_songs()
{
    Jukebox jukebox;
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(read_songs_document(jukebox, bsexp::sexp_parse(songs_table_text(81)), error)) << error;
    return jukebox;
}

std::string run_music_model(const std::vector<std::string>& args)
{
    std::string command = std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_MUSIC_MODEL + "'";
    // The quotes keep an argument with spaces, or an empty one, as a single word for the shell.
    for (const std::string& a : args)
        command += " '" + a + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    if (!pipe)
        return out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr)
        out += buffer;
    // Trailing line breaks go, so callers can compare with plain strings.
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

} // namespace music_test
