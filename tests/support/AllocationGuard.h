// Every test program replaces the global operator new: a request larger
// than the guard's limit is refused as a machine out of memory would refuse
// it, and the largest request seen is kept, so a test can show that reading
// a damaged file never asks for memory its real data does not need.
#pragma once

#include <cstddef>

namespace mwt_test {

constexpr std::size_t AllocationLimit = std::size_t(1) << 30;

// The largest single request since the last reset (refused ones included),
// of any thread; and the bytes the thread that reset last has asked for
// since, added up.
std::size_t LargestAllocation();
std::size_t AllocatedBytes();
void ResetLargestAllocation();

} // namespace mwt_test
