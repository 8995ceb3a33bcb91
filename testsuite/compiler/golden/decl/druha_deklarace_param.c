/* A prototype whose two parameters share the name a. */
int f(int a, char a);
