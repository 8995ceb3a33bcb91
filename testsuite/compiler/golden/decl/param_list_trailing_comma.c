/* A parameter list that ends in a comma, then a call with one argument. */
char f(char a, ) {
  return a;
}
void main() {
  f(2);
}
