/* Negation, complement and logical not on signed and unsigned chars and on ints. */
char c;
int i;
unsigned char u;
int r;
void main()
{
    c = -c;
    i = -i;
    r = -u;
    c = ~c;
    i = ~i;
    c = !c;
    c = !i;
}
