/* A prototype declared inside main's body, followed by a call to that function. */
void main() {
  void g(void);
  g();
}
