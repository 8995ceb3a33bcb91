/* main's chain holds 8 of the 12 free bytes; the handler, which can come at
   its deepest point once IRQ_ON has run, needs 6 more. */
int keep = 5;
char pad[48];
int count;

void tick(int step)
{
    int t;
    t = step;
    count = count + t;
}

char my_irq()
{
    tick(1);
    return 1;
}

void work(int n)
{
    int a, b;
    a = n;
    b = a * 3;
    keep = b;
}

void main()
{
    IRQ_ON;
    work(2);
}
