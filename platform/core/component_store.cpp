// Where components live: pages of one size class each, filled in the order components are made,
// so that a frame calling thousands of behaviours walks through memory instead of jumping about
// the heap (at 100,000 objects the scattered form spent most of a frame on cache and TLB misses).
// Freed slots are reused by the next component of their size. Like the rest of the object model,
// main thread only.
#include "platform/core/component.h"

#include <cstdlib>
#include <new>

namespace sj {

namespace {

constexpr std::size_t kGranule = 16;       // every slot is aligned to this
constexpr std::size_t kLargest = 1024;     // larger components come from the heap
constexpr std::size_t kPageBytes = 64 * 1024;

struct FreeSlot {
    FreeSlot* next;
};

struct SizeClass {
    FreeSlot* free = nullptr;
    char* next = nullptr;  // the unused rest of the newest page
    char* end = nullptr;
};

// Never freed: a component may be deleted after static destruction has begun.
SizeClass* Classes() {
    static SizeClass* classes = new SizeClass[kLargest / kGranule];
    return classes;
}

// The sanitizers watch heap blocks; pooled slots would hide use-after-free from them.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

}  // namespace

void* Component::operator new(std::size_t size) {
    if (!kPooled || size > kLargest) return ::operator new(size);
    const std::size_t rounded = (size + kGranule - 1) / kGranule * kGranule;
    SizeClass& c = Classes()[rounded / kGranule - 1];
    if (FreeSlot* slot = c.free) {
        c.free = slot->next;
        return slot;
    }
    if (c.next == nullptr || c.end - c.next < static_cast<std::ptrdiff_t>(rounded)) {
        c.next = static_cast<char*>(::operator new(kPageBytes, std::align_val_t{kGranule}));
        c.end = c.next + kPageBytes;
    }
    void* p = c.next;
    c.next += rounded;
    return p;
}

void Component::operator delete(void* p, std::size_t size) {
    if (!p) return;
    if (!kPooled || size > kLargest) {
        ::operator delete(p, size);
        return;
    }
    const std::size_t rounded = (size + kGranule - 1) / kGranule * kGranule;
    SizeClass& c = Classes()[rounded / kGranule - 1];
    c.free = new (p) FreeSlot{c.free};
}

}  // namespace sj
