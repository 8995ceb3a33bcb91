/* A signed char times an unsigned char, stored in an int. */
char s;
unsigned char u;
int r;
void main()
{
    r = s * u;
}
