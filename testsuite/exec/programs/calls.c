/* Calls: parameters of both widths in their order, arguments converted to
   the parameter types, return values of both widths, calls as operands of
   calls, a void function with side effects, recursion, and a function that
   calls another with its own parameters and locals.
   expect: sub3=-66 mix=0x1203 fact=720 fib=13 sumsq=55 side=3 nest=30 deep=0x0201
   expect: argsum=21 gcdv=6
*/
int sub3, mix, fact, fib, sumsq, side, nest, deep, argsum, gcdv;
char counter;

int subtract3(int a, int b, int c)
{
    return a - b - c;
}

int combine(char lo, int hi, unsigned char extra)
{
    return (hi << 8) + lo + extra;
}

int factorial(int n)
{
    if (n <= 1)
        return n;
    return n * factorial(n - 1);
}

int fibonacci(char n)
{
    if (n < 2)
        return (int)n;
    return fibonacci(n - 1) + fibonacci(n - 2);
}

int square(int v)
{
    int r;
    r = v * v;
    return r;
}

int sumOfSquares(char n)
{
    int s;
    char k;
    s = 0;
    for (k = 1; k <= n; k++)
        s = s + square(k);
    return s;
}

void bump()
{
    counter++;
}

int add(int a, int b)
{
    return a + b;
}

int six(char a, char b, char c, int d, int e, char f)
{
    return a + b + c + d + e + f;
}

int gcd(int a, int b)
{
    if (b == 0)
        return a;
    return gcd(b, a % b);
}

void main()
{
    sub3 = subtract3(100, 150, 16);
    mix = combine(1, 0x12, 2);
    fact = factorial(6);
    fib = fibonacci(7);
    sumsq = sumOfSquares(5);
    bump();
    bump();
    bump();
    side = counter;
    nest = add(add(1, 2), add(add(3, 4), 20));
    deep = add(0x0100, add(0x0100, 1));
    argsum = six(1, 2, 3, 4, 5, 6);
    gcdv = gcd(48, 18);
}
