/* An unsigned char times a signed char, stored in an int. */
char s;
unsigned char u;
int r;
void main()
{
    r = u * s;
}
