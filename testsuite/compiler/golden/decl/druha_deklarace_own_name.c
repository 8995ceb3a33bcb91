/* A local variable inside f that takes f's own name. */
int f() { int f; }
