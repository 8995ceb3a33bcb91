/* A 62-element global char array next to a prototype with two int parameters. */
char g[62];
int f(int a, int b);
