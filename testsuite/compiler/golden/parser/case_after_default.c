/* A case label that comes after default in the same switch. */
void f(char x) {
  switch (x) {
  default: x = 1;
  case 1: x = 2;
  }
}
