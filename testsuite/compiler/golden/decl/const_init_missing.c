/* A local const whose initialiser after the equals sign is empty. */
void f() {
  const int k = ;
}
