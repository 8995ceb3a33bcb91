/* A goto statement. */
void f() {
  goto x;
}
