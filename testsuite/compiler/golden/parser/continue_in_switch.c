/* continue inside a switch that has no enclosing loop. */
void f(char x) {
  switch (x) {
  case 1:
    continue;
  }
}
