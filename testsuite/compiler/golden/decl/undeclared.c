/* Assigns to x inside f, with x declared nowhere. */
void f() {
  x = 1;
}
