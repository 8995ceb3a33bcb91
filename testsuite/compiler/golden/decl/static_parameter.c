/* A parameter declared with the static storage class. */
void f(static int a) { }
