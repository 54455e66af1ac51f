#pragma once
// Memory for the rows and texts of recordsets. Tables are read whole and let go whole, often the
// same catalogue again and again; blocks given back are kept (up to a limit) for the next table,
// so that reading it writes into memory the process already has instead of fresh pages.

#include <cstddef>
#include <new>
#include <utility>

namespace ledgerwell::detail {

// A block of at least `size` bytes; `size` becomes what the block really holds.
void* TakeBlock(size_t& size);
// Gives back a block taken with TakeBlock, with the size it reported.
void GiveBlock(void* block, size_t size) noexcept;

// One block, given back when it goes.
class PoolBlock
{
public:
    explicit PoolBlock(size_t size) : m_size(size), m_data(TakeBlock(m_size)) {}
    PoolBlock(PoolBlock&& other) noexcept
        : m_size(std::exchange(other.m_size, 0)), m_data(std::exchange(other.m_data, nullptr))
    {
    }
    PoolBlock& operator=(PoolBlock&& other) noexcept
    {
        std::swap(m_size, other.m_size);
        std::swap(m_data, other.m_data);
        return *this;
    }
    PoolBlock(const PoolBlock&) = delete;
    PoolBlock& operator=(const PoolBlock&) = delete;
    ~PoolBlock()
    {
        if (m_data)
            GiveBlock(m_data, m_size);
    }
    void* Data() const { return m_data; }
    size_t Size() const { return m_size; }

private:
    size_t m_size;
    void* m_data;
};

// An allocator over the pool for the row containers.
template <class T> struct PoolAllocator
{
    using value_type = T;
    PoolAllocator() = default;
    template <class U> PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(size_t n)
    {
        size_t bytes = n * sizeof(T);
        return static_cast<T*>(TakeBlock(bytes));
    }
    void deallocate(T* p, size_t n) noexcept
    {
        size_t bytes = n * sizeof(T);
        // The same rounding as TakeBlock.
        GiveBlock(p, bytes);
    }
    template <class U> bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

} // namespace ledgerwell::detail
