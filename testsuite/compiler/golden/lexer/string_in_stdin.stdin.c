/* A string literal passed as a call argument, read through standard input. */
void f() {
  f("x");
}
