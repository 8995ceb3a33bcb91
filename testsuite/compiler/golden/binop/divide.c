/* Division and remainder on signed and unsigned chars and ints, with mixed signedness and sums as
   divisors. */
char a;
char b;
int i;
int j;
unsigned char u;
unsigned char v;
unsigned int w;
unsigned int z;
void main()
{
    a = a / b;
    a = a % b;
    i = i / j;
    i = i % j;
    u = u / v;
    u = u % v;
    w = w / z;
    w = w % z;
    a = u / b;
    a = a % v;
    a = a / (b + 1);
    i = i % (j + 1);
}
