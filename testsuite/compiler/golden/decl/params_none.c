/* A prototype with empty parentheses, then a definition that takes one int. */
int f();
int f(int a) { }
