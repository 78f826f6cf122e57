// The fuzz harnesses: one function per file format the game reads. Each takes
// one input (a whole file's bytes), runs it through the real reader and what
// uses the result, and returns 0. The libFuzzer programs (FuzzEntry.cpp) and
// the regression test that replays the inputs kept in fuzz/corpus/ both call
// them.
#pragma once

#include <cstddef>
#include <cstdint>

#define MWT_FUZZ_HARNESSES(X) \
    X(StringTable)            \
    X(Font)                   \
    X(Particles)              \
    X(Pack)                   \
    X(Ini)                    \
    X(Picture)                \
    X(GameMode)               \
    X(SideMap)                \
    X(Puzzle)                 \
    X(Scenery)

#define MWT_FUZZ_DECLARE(name) int Fuzz##name(const uint8_t* data, size_t size);
MWT_FUZZ_HARNESSES(MWT_FUZZ_DECLARE)
#undef MWT_FUZZ_DECLARE
