/* A cast to a pointer to an int pointer, assigned to a char pointer. */
char *p;
void f() {
  p = (int **) p;
}
