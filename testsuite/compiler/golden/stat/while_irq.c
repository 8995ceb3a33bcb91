/* An endless loop that runs IRQ_ON. */
void main() { while (1) IRQ_ON; }
