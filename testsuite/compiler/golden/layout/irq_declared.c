/* my_irq is only declared, next to an empty main. */
char my_irq(void);
void main() {}
