/* An assignment with nothing after the equals sign, read through standard input. */
int x;
void f() {
  x = ;
}
