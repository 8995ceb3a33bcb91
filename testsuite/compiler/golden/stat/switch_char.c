/* A switch on a char with two cases, the first ending in break. */
char x;
void a() {}
void b() {}
void main() {
    switch (x) { case 1: a(); break; case 2: b(); }
}
