/* A for header with two parts instead of three, then a for (;;). */
int i;
void main() {
  for (i; i < 10) IRQ_ON;
  for (;;) break;
}
