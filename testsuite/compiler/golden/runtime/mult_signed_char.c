/* An unsigned char times a signed char, then the product of two signed chars. */
char s;
char t;
unsigned char u;
int r;
void main()
{
    r = u * s;
    r = s * t;
}
