/* One global int assigned in main, fed to the compiler through standard input. */
int a;
void main() {
  a = 1;
}
