#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <memory_resource>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

std::atomic<long long> g_requests{0};
std::atomic<long long> g_systemAllocations{0};

// The heap under the pool, counted.
class CountingHeap : public std::pmr::memory_resource {
    void* do_allocate(std::size_t bytes, std::size_t align) override {
        g_systemAllocations.fetch_add(1, std::memory_order_relaxed);
        return std::pmr::new_delete_resource()->allocate(bytes, align);
    }
    void do_deallocate(void* p, std::size_t bytes, std::size_t align) override {
        std::pmr::new_delete_resource()->deallocate(p, bytes, align);
    }
    bool do_is_equal(const std::pmr::memory_resource& o) const noexcept override {
        return this == &o;
    }
};

// Lives as long as the process: Bullet objects freed during static destruction still come
// back to it.
std::pmr::memory_resource& Pool() {
    static CountingHeap* heap = new CountingHeap();
    static auto* pool = new std::pmr::synchronized_pool_resource(
        std::pmr::pool_options{0, std::size_t{1} << 20}, heap);
    return *pool;
}

// Bullet's hook passes no size back on free, so each block starts with its size.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* PoolAlloc(std::size_t size) {
    g_requests.fetch_add(1, std::memory_order_relaxed);
    const std::size_t total = size + kHeader;
    auto* block = static_cast<unsigned char*>(Pool().allocate(total, kHeader));
    *reinterpret_cast<std::size_t*>(block) = total;
    return block + kHeader;
}

void PoolFree(void* p) {
    if (!p) return;
    unsigned char* block = static_cast<unsigned char*>(p) - kHeader;
    Pool().deallocate(block, *reinterpret_cast<std::size_t*>(block), kHeader);
}

void* HeapAlloc(std::size_t size) {
    g_requests.fetch_add(1, std::memory_order_relaxed);
    g_systemAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

void HeapFree(void* p) {
    std::free(p);
}

// Before main: no Bullet block can exist yet that the hook would not know.
const bool g_installed = (BulletMemory::Install(), true);

}  // namespace

void BulletMemory::Install() {
    static const bool once = [] {
        if (kPooled)
            btAlignedAllocSetCustom(PoolAlloc, PoolFree);
        else
            btAlignedAllocSetCustom(HeapAlloc, HeapFree);
        return true;
    }();
    (void)once;
    (void)g_installed;
}

BulletMemory::Stats BulletMemory::stats() {
    return {g_requests.load(std::memory_order_relaxed),
            g_systemAllocations.load(std::memory_order_relaxed)};
}

}  // namespace engine
