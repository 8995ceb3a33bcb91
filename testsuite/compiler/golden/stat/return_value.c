/* A function that returns its parameter or 2, with its result stored in a global. */
char c;
char f(char a) {
    if (a) return a;
    return 2;
}
void main() { c = f(c); }
