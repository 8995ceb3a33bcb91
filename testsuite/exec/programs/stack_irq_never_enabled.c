/* A handler that nothing can let in adds nothing to the data stack: no
   IRQ_ON, no inline assembler, so interrupts stay off from reset and
   my_irq, which needs 9 bytes, never runs. main -> work fills all 8 bytes
   below the static storage.
   expect: keep=6 count=0 @irqs=0 @ie=0
*/
int keep = 5;
char pad[50];
int count;

void tick(int step)
{
    int t, u;
    t = step;
    u = t;
    count = count + u;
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
    work(2);
    IRQ_OFF;
}
