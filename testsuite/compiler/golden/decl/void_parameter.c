/* A function whose parameter list is the single word void, next to an empty main. */
void f(void) {
}
void main() {
}
