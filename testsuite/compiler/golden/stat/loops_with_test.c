/* while, do-while and for loops whose conditions are variables. */
char c;
int n;
void main() {
    while (n) IRQ_ON;
    do IRQ_OFF; while (c);
    for (c = 0; c; c = 0) IRQ_ON;
}
