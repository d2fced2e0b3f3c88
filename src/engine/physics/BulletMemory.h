#pragma once

namespace engine {

/// Bullet's memory. Every allocation Bullet makes goes through its custom-allocator hook to
/// a pool that keeps freed blocks for reuse, so a world in steady play (which frees and
/// takes back the same arrays every step) takes nothing from the system heap. The hook is
/// process-wide and is installed before any Bullet object exists; it is never removed, as
/// blocks handed out must come back to it. Sanitizer builds leave Bullet on the system heap
/// so that the address sanitizer still sees its blocks.
class BulletMemory {
  public:
    /// Installs the hook (once; later calls do nothing).
    static void Install();

    struct Stats {
        long long requests = 0;           ///< blocks Bullet asked for
        long long systemAllocations = 0;  ///< of which the pool had to take from the heap
    };
    /// Counts since the program started (benchmarks read them around a frame).
    static Stats stats();
};

}  // namespace engine
