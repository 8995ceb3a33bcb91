/* main calls f after its prototype and before its definition, which renames the parameter. */
int f(int a);
void main() {
  f(1);
}
int f(int b) {
  return b;
}
