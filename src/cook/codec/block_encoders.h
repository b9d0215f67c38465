#pragma once

// Builds the BC1 and BC7 encoders' tables once per process, whichever thread comes first;
// every later call returns at once. Needed before any texture is cooked.
void prepare_block_encoders();
