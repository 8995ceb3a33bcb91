int a;
void f() {
  (a)++;
}
