/* my_irq is declared as an int variable rather than a function. */
int my_irq;
void main() {}
