/* break out of an endless loop whose body declares locals. */
void main() {
    int a;
    while (1) {
        char b;
        int c;
        break;
    }
}
