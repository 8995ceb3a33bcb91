/* An uninitialised global, an initialised global and a const, with an empty main. */
int a;
int b = 7;
const int N = 3;
void main() {}
