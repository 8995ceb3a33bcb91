/* Locals declared in the function, in a loop body, in a nested block and after both. */
void main() {
  int a;
  while (a) {
    char b;
    int c;
    break;
  }
  {
    char d;
    d = 1;
  }
  unsigned u;
  u = 2;
}
