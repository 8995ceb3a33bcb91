/* sizeof applied to a variable. */
int x, y;
void f() {
  x = sizeof(y);
}
