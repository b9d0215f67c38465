#pragma once

struct Emitter;
struct EmitterSystem;

// Fills a slot just taken for the emitter's record: emitting, no particles, the record's
// start position, parameters, shape scale, offset and gravity, then the random burst offset
// and swirl angle its flags ask for.
void emitter_start(EmitterSystem& system, Emitter& emitter);
