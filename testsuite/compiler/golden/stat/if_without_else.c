/* An if with no else that calls an empty function. */
char c;
void x() {}
void main() { if (c) x(); }
