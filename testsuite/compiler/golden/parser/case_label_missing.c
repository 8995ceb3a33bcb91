/* A case with no value before its colon. */
void f(char x) {
  switch (x) {
  case : break;
  }
}
