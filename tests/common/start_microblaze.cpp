// The soft processor's reset pulse. It lives alone in this file so that a
// program whose pulse differs (its own start_Microblaze in its main.cpp)
// simply does not pull this one from the library.
#include "harness.h"

void start_Microblaze()
{
    pulse_reset("Reset for 1 sec. ...\n", "Reset for 1 sec. done\n");
}
