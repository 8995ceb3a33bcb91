// A stream on a file that has no name of its own yet (one opened with
// O_TMPFILE, say), known to the platform layer by the name that the file
// stands for, as a stream that fopen opened under that name is.
#pragma once

#include <stdio.h>

// fdopen(fd, mode), the stream known by `name` (the last component of a
// path). The platform layer sees every stream that fopen opens, with the
// name it was opened by; this is the one way to give such a name to a
// stream that it did not open. (C linkage: the platform layer takes the
// call over by the symbol's plain name.)
extern "C" FILE *fdopen_as(int fd, const char *mode, const char *name);
