/* A function whose parameter is declared const and then returned. */
int f(const int a) { return a; }
