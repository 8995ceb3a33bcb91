/* A program that holds nothing but an empty main. */
void main() {}
