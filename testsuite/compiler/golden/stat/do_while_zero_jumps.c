/* do { ... } while (0) with break and continue inside a loop: break leaves
   the body, continue reaches its end, neither touches the outer loop. */
char c;
void main() {
    while (c) {
        do {
            char t;
            if (c) break;
            IRQ_ON;
            if (c) continue;
            IRQ_OFF;
        } while (0);
        c = 0;
    }
}
