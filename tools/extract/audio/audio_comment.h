#pragma once

namespace extract {

// What the audio files' first comment line names: their writer and the document on them.
inline constexpr const char* kAudioWriterComment =
    "written by gs_extract (tools/extract/audio), see docs/assets.md";

} // namespace extract
