/* continue in a for loop body, which skips IRQ_ON. */
char i;
void main() {
    for (i = 0; i < 3; i++) {
        if (i) continue;
        IRQ_ON;
    }
}
