/* A global int f followed by a function that is also named f. */
int f;
int f() { }
