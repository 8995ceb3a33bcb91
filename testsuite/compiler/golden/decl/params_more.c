/* A definition with two parameters, after a prototype that declares one. */
int f(int a);
int f(int a, int b) { }
