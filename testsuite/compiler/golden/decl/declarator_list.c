/* Comma-separated declarators mixing pointers, arrays, initialisers, const and static, both global
   and local. */
int a, *p, b[3];
void main() {
  int c = 1, d = 2;
  char e, f[4];
  const int k = 3;
  static int s = 7;
  c = d + k + s;
}
