/* A function g defined with a body inside the body of f. */
void f() {
  int g() { return 1; }
}
