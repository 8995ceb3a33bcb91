// Stands between the program and calloc (linked with --wrap=calloc).
#include "video_test_support.h"

extern "C" void *__real_calloc(size_t count, size_t size);

static CallocWatch *active_watch = nullptr;

extern "C" void *__wrap_calloc(size_t count, size_t size)
{
    // An active watch sees each call's element count first; when observe returns true, the caller
    // gets null and the real calloc is not reached.
    if (active_watch && active_watch->observe(count))
        return nullptr;
    return __real_calloc(count, size);
}

CallocWatch::CallocWatch(int fail_at) : fail_at_(fail_at)
{
    // The most recently constructed watch is the one consulted, and destroying any watch leaves
    // none active.
    active_watch = this;
}

CallocWatch::~CallocWatch()
{
    active_watch = nullptr;
}
