/* As interrupt.c, but interrupts are enabled by inline assembler, whose
   text the compiler does not follow: it may enable them, so the handler
   counts on top of main's chain. */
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
    asm {
        ENABLE  INTERRUPT
    }
    work(2);
}
