/* A declaration as the only statement after default. */
void f(char x) {
  switch (x) {
  default:
    int y;
  }
}
