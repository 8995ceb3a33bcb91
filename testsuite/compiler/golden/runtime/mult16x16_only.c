/* Multiplies two unsigned ints. */
unsigned int a;
unsigned int b;
void main()
{
    a = a * b;
}
