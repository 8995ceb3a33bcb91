/* Multiplies two signed ints. */
int a;
int b;
void main()
{
    a = a * b;
}
