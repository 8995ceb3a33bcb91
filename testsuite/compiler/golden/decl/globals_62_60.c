/* Two global ints declared on one line, followed by an empty main. */
int a; int b;
void main() {}
