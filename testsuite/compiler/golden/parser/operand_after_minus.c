/* A minus sign followed by nothing but a semicolon. */
void f() {
  -;
}
