/* A function with two int parameters, followed by a 60-element global array. */
int f(int a, int b)
{
    return a + b;
}
char big[60];
