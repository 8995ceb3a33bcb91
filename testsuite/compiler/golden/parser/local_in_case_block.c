/* Locals inside a braced case, and static and const declarations directly after a case label. */
char x, y;
void main() {
  switch (x) {
  case 1: {
    char t = 3;
    y = t;
    break;
  }
  case 2:
    static char s;
    const int k = 2;
    y = s + k;
  }
}
