/* A returned value is converted to the declared return type. */
char c;
unsigned char u;
int i;
int one() { return 1; }
int fromSigned() { return c; }
unsigned int fromUnsigned() { return u; }
int same() { return i; }
char narrowed() { return i; }
void nothing() { return; }
void main() { i = one(); }
