// Global operator new and delete for the test programs: see
// AllocationGuard.h.
#include "AllocationGuard.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

namespace {

// Both counters are constant-initialised, so they are ready even for an operator new that runs in
// another file's static constructor before main.
std::atomic<std::size_t> largest{0};
std::atomic<std::size_t> total{0};
std::atomic<std::thread::id> counted{};

void* Allocate(std::size_t size) noexcept
{
    // A default thread id matches no running thread, so nothing is added to the total before the
    // first reset.
    if (std::this_thread::get_id() == counted.load(std::memory_order_relaxed))
        total.fetch_add(size, std::memory_order_relaxed);
    std::size_t seen = largest.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop also ends once another thread has stored a value
    // at least as large.
    while (size > seen && !largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
    }
    // A request of exactly the limit still passes.
    if (size > mwt_test::AllocationLimit)
        return nullptr;
    // malloc(0) may return null, which the throwing forms would report as bad_alloc.
    return std::malloc(size ? size : 1);
}

} // namespace

namespace mwt_test {

std::size_t LargestAllocation()
{
    return largest.load();
}

std::size_t AllocatedBytes()
{
    return total.load();
}

void ResetLargestAllocation()
{
    largest.store(0);
    total.store(0);
    counted.store(std::this_thread::get_id());
}

} // namespace mwt_test

void* operator new(std::size_t size)
{
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

// Memory from each operator new above comes from malloc, so free matches it, and null is accepted.
void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
