int a;
@lib.h:40:void f() {
  a = 1 b; }
