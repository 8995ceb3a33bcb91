/* A single division of unsigned chars. */
unsigned char a;
unsigned char b;
void main()
{
    a = a / b;
}
