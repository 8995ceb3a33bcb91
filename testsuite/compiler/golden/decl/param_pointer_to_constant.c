/* A prototype whose parameter is a pointer to const char. */
void f(const char *p);
