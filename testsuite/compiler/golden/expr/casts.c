/* Casts between signed char, unsigned char and int, including an unsigned cast of minus one. */
int i;
char c;
unsigned char u;
void main()
{
    i = (int)c;
    i = (int)u;
    c = (char)i;
    i = i + (int)c;
    i = (unsigned)-1;
}
