/* The smallest program: an empty main and nothing else. */
void main() {}
