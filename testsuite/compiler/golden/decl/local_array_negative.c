/* A local char array declared with a negative size. */
void main() {
  char buf[-2];
}
