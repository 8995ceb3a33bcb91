/* A postfix increment applied to an array element. */
int a[3], i;
void f() {
  a[i]++;
}
