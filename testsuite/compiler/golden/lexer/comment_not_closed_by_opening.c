int a; /*/ int b; */ int c;
void f() { b = 1; }
