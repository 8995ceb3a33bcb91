/* A switch on an int with case -1 and a default. */
int x;
void main() {
    switch (x) { case -1: IRQ_ON; break; default: IRQ_OFF; }
}
