void f() {
