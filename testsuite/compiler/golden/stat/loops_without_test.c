/* Loops whose conditions are either absent or a nonzero constant. */
void main() {
    for (;;) IRQ_OFF;
    while (7) IRQ_ON;
    do IRQ_ON; while (1);
}
