#pragma once

namespace extract {

// What the audio files' first comment line names: their writer and the document on them.
inline constexpr const char* kAudioWriterComment =
    "written by gs_extract (tools/extract/audio), see docs/assets.md";

} // namespace extract

namespace extract {

// The same for the music and movie lists, written by the streams' own step.
inline constexpr const char* kAudioStreamsWriterComment =
    "written by gs_extract (tools/extract/audio_streams), see docs/assets.md";

} // namespace extract
