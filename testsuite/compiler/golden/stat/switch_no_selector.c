/* A switch with empty parentheses, placed after IRQ_ON. */
void main() {
    IRQ_ON;
    switch () { case 1: IRQ_OFF; }
}
