/* A prototype whose parameter is a pointer to a char pointer. */
void f(char **p);
