/* A function prototype declared inside main's body and never called. */
void main() {
  void g(void);
}
