/* A local int initialiser with nothing after the equals sign, followed by a statement. */
char x;
void main() {
  int a = ;
  x = 1;
}
