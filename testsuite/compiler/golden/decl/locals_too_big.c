/* Local arrays of forty chars and twenty ints in one function. */
void main() {
  char buf[40];
  int more[20];
}
