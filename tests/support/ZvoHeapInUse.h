// The bytes the test program holds on its heap now: the sanitizer's count in a sanitized
// build (its allocator is not the C library's), else the C library's.
#pragma once

#include <cstddef>

#if defined(__has_feature)
#define ZVO_HEAP_HAS_FEATURE(name) __has_feature(name)
#else
#define ZVO_HEAP_HAS_FEATURE(name) 0
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || ZVO_HEAP_HAS_FEATURE(address_sanitizer) ||        \
    ZVO_HEAP_HAS_FEATURE(thread_sanitizer)
#include <sanitizer/allocator_interface.h>

namespace zvotest {
inline size_t HeapInUse()
{
    return __sanitizer_get_current_allocated_bytes();
}
} // namespace zvotest
#else
#include <malloc.h>

namespace zvotest {
inline size_t HeapInUse()
{
    return mallinfo2().uordblks;
}
} // namespace zvotest
#endif

#undef ZVO_HEAP_HAS_FEATURE
