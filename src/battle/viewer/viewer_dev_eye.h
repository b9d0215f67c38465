#pragma once

struct CameraPose;
struct FighterDrawRecord;

// The developer eye: the text "a,b,c,d" (numbers missing count as 0) puts the camera at
// (a, b, c) in fighter 0's frame, looking at the point d ahead of it and 2.0 up. Field
// of view and roll stay as they are.
void dev_eye_apply(CameraPose& camera, const FighterDrawRecord& fighter, const char* text);
