/* The interrupt handler on top of main's deepest point: main -> work holds
   8 bytes, my_irq -> tick 6 more, and 14 lie below the static storage. The
   bench requests the interrupt after every instruction, so the handler also
   runs where work holds the most.
   irq-every: 1
   expect: keep=6 done=1 @ie=1
*/
int keep = 5;
char pad[44];
int count;
char done;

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
    done = 1;
}
