// For tests linked with --wrap=open64 (the name that the C library's headers
// give open in this tree, which is built with 64-bit file offsets): the
// wrapper's own calls, and the mode that a call passes after its flags.
#pragma once

#include <fcntl.h>
#include <stdarg.h>
#include <sys/types.h>

extern "C" int __real_open64(const char *path, int flags, ...);
extern "C" int __wrap_open64(const char *path, int flags, ...);

namespace testsupport {

// The mode of an open call: present only when the flags create a file.
inline mode_t openMode(int flags, va_list ap) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(ap, int)) : 0;
}

}  // namespace testsupport
