/* A continue with no enclosing loop. */
void f() {
  continue;
}
