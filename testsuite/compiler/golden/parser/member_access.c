/* Member access with -> through a char pointer. */
char *p;
void f() {
  p->m = 1;
}
