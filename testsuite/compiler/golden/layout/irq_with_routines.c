/* The handler defined before main: the wrapper still comes right after the
   start-up code, and the vector at 3FF after the runtime routines that the
   code uses. */
int n;
char my_irq() { n = n * 3; return 1; }
void main() { IRQ_ON; while (1) ; }
