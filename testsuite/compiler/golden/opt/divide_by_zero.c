/* A constant division by zero is left for run time. */
unsigned char q;
unsigned char r;
void main() {
    q = 7 / 0;
    r = 7 % 0;
}
