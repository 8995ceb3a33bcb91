/* A local char array of 64 elements whose last element, index 63, is written. */
void main() {
  char buf[64];
  buf[63] = 1;
}
