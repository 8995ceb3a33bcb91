/* continue and break inside a switch that is nested in a while loop. */
char c;
void main() {
    while (c) {
        switch (c) { case 1: continue; case 2: break; }
        IRQ_ON;
    }
}
