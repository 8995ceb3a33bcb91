/* The identifier b follows 1 with no operator between them, read through standard input. */
int a;
void f() { a = 1 b; }
