/* A static local in main, with one global declared before it and one after. */
int a;
void main() {
  static char s;
  s = 1;
}
int b;
