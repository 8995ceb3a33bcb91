/* case 3 - 2 gives 1, the same value as the first case. */
void f(char x) {
  switch (x) {
  case 1: break;
  case 2: break;
  case 3 - 2: break;
  }
}
