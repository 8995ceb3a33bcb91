/* A local const initialised from the parameter x, not from a constant. */
void f(int x) {
  const int k = x;
}
