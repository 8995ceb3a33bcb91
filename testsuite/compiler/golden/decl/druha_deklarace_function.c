/* Two one-line definitions of the same function f. */
void f() {}
void f() {}
