/* A case label that is the variable x. */
void f(char x) {
  switch (x) {
  case x: break;
  }
}
