/* The ?: conditional operator used in an assignment. */
int a, b, c;
void f() {
  a = a ? b : c;
}
