/* main runs IRQ_ON in an endless loop; my_irq sets a flag and returns it. */
char flag;
void main() { while (1) IRQ_ON; }
char my_irq() { flag = 1; return flag; }
