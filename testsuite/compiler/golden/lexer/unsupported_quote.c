/* A string literal in double quotes assigned to an int. */
int a;
void f() { a = "x"; }
