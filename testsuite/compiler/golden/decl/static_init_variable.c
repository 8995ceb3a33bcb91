/* A static global initialised from another global variable. */
int a;
static int z = a;
