int a[2];
void f() {
  a[1 = 2;
}
