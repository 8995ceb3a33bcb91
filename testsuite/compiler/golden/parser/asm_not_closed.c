void f() {
  asm {
    LOAD s0, 01
