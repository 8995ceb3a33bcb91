/* A parameter named f, the same name as its own function. */
int f(int f) { }
