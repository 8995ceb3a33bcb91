/* Constant conditions, loops that never run, and statements after a return. */
char c;
void main() {
    if (0) IRQ_ON;
    if (1) IRQ_OFF; else IRQ_ON;
    while (0) IRQ_ON;
    for (c = 5; 0; c++) IRQ_ON;
    do IRQ_OFF; while (0);
    if (c) { return; IRQ_ON; }
    IRQ_ON;
    return;
    IRQ_OFF;
}
