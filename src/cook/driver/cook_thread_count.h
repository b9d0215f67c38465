#pragma once

// The cook's thread count: requested when it is 1 or more, else the machine's hardware
// concurrency clamped to 1..16 (a machine that reports 0 gets 1).
int cook_thread_count(int requested, unsigned hardware);
