/* A 63-element global char array with an empty main. */
char g[63];
void main()
{
}
