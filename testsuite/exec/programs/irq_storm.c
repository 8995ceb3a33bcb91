/* Interrupts at every point of a computation: the bench requests the
   interrupt after every instruction that main runs while it multiplies,
   divides, recurses and walks arrays; my_irq clobbers every register the
   wrapper keeps (it multiplies and divides itself) and returns 1. Every
   result must come out as it does without interrupts.
   irq-every: 1
   expect: fact=720 fib=13 quot=-333 rem=-1 prod=-3000 sum=46 storm=1 wsum=0x1FFE
*/
int fact, fib, quot, rem, prod, sum, wsum;
char a[4];
int w[2];
unsigned count;
char storm;

char my_irq()
{
    int t;
    count++;
    t = count * -3;
    t = t / 7;
    return 1;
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
        return n;
    return fibonacci(n - 1) + fibonacci(n - 2);
}

void main()
{
    char i;
    int m;
    IRQ_ON;
    fact = factorial(6);
    fib = fibonacci(7);
    m = -1000;
    quot = m / 3;
    rem = m % 3;
    prod = m * 3;
    for (i = 0; i < 4; i++)
        a[i] = i + 10;
    for (i = 0; i < 4; i++)
        sum = sum + a[i];
    w[0] = 0x0FFF;
    w[1] = w[0] + 0x0FFF;
    wsum = w[1];
    IRQ_OFF;
    storm = count > 100;
}
