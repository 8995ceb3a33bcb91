/* Constant arithmetic, a comparison, logical operators with a call, and a cast of a sum. */
int x;
char f() { return 1; }
void main() {
    x = 3 * 4 + 1;
    x = 255 + 1;
    x = -1 < 1;
    x = f() || 1;
    x = 0 && f();
    x = (char)(2 + 3);
}
