/* A cast to a pointer to const char. */
char *p;
void f() {
  p = (const char *) p;
}
