int a;
void f() {
  if (a { }
}
