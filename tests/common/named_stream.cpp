#include "named_stream.h"

// The name matters to the platform layer only; a platform that does not
// look at stream names links this plain form.
FILE *fdopen_as(int fd, const char *mode, const char *name)
{
    (void)name;
    return fdopen(fd, mode);
}
