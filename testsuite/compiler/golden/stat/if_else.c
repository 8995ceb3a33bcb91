/* An if-else on an int that chooses between IRQ_ON and IRQ_OFF. */
int n;
void main() {
    if (n) IRQ_ON;
    else IRQ_OFF;
}
