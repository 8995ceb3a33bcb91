/* A break with no enclosing loop or switch. */
void f() {
  break;
}
