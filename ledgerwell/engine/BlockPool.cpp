/*
 * Keeps freed blocks in one free list per power-of-two size, under a single mutex. TakeBlock
 * rounds the request up to its class and reuses the block given back last, or allocates a new one;
 * GiveBlock applies the same rounding to find the list. Requests above the largest class bypass
 * the lists in both directions.
 */
#include "ledgerwell/engine/BlockPool.h"

#include <array>
#include <bit>
#include <mutex>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define LEDGERWELL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define LEDGERWELL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define LEDGERWELL_POISON(p, n) ((void)(p), (void)(n))
#define LEDGERWELL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace ledgerwell::detail {

namespace {

constexpr int kSmallestShift = 9;
constexpr size_t kSmallest = size_t(1) << kSmallestShift;
constexpr size_t kLargest = size_t(1) << 22;
constexpr int kClasses = 22 - kSmallestShift + 1; // 512 bytes .. 4 MiB
// What the pool keeps at most; beyond it, blocks go back to the system.
constexpr size_t kKeptBytes = size_t(32) << 20;

struct Pool
{
    std::mutex mutex;
    std::array<std::vector<void*>, kClasses> free;
    size_t kept = 0;
};

// Never destroyed: tables let go of their blocks also while the process ends.
Pool& ThePool()
{
    static Pool* const pool = new Pool;
    return *pool;
}

// A size of 700 rounds up to 1024, which is 2^10, and gives class 1; anything up to 512 gives
// class 0.
int ClassOf(size_t size)
{
    return std::countr_zero(std::bit_ceil(size < kSmallest ? kSmallest : size)) - kSmallestShift;
}

} // namespace

void* TakeBlock(size_t& size)
{
    if (size > kLargest)
        return ::operator new(size);
    const int c = ClassOf(size);
    size = kSmallest << c;
    Pool& pool = ThePool();
    {
        std::lock_guard lock(pool.mutex);
        auto& list = pool.free[size_t(c)];
        if (!list.empty()) {
            void* p = list.back();
            list.pop_back();
            pool.kept -= size;
            // Kept blocks are poisoned, so this must happen before the caller writes to the block.
            LEDGERWELL_UNPOISON(p, size);
            return p;
        }
    }
    return ::operator new(size);
}

void GiveBlock(void* block, size_t size) noexcept
{
    if (!block)
        return;
    if (size > kLargest) {
        ::operator delete(block);
        return;
    }
    const int c = ClassOf(size);
    size = kSmallest << c;
    Pool& pool = ThePool();
    {
        std::lock_guard lock(pool.mutex);
        if (pool.kept + size <= kKeptBytes) {
            // Growing the list can throw, which must not leave a noexcept function. The count
            // rises only after the push, so it stays right when the block is deleted instead.
            try {
                pool.free[size_t(c)].push_back(block);
                pool.kept += size;
                LEDGERWELL_POISON(block, size);
                return;
            } catch (const std::bad_alloc&) {
                // Not kept, then.
            }
        }
    }
    ::operator delete(block);
}

} // namespace ledgerwell::detail
