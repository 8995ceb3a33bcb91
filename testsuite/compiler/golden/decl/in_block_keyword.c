/* An extern declaration inside a function body. */
void f() {
  extern int x;
}
