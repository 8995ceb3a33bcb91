/* A global x, shadowed by a local char, which is shadowed again in an inner block. */
int x;
void main() {
  char x;
  x = 1;
  {
    int x;
    x = 2;
  }
  x = 3;
}
