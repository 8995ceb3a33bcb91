/* A local declaration in the body repeats the name of parameter a. */
int f(int a) {
  int a;
}
