int a;
@lib.h:40:void f() {
