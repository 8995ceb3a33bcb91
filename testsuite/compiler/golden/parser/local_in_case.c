/* A declaration that follows a case label's statements, with no block around it. */
void f(char x) {
  switch (x) {
  case 1:
    x = 2;
    char y = x;
    break;
  }
}
