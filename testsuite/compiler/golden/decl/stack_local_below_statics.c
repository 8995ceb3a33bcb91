/* A 60-element global char array, next to main's int and two-char locals. */
char g[60];
void main()
{
    int a;
    char b[2];
}
