/* The example of compiler/DIALECT.md on a variable shared with the
   interrupt handler: without volatile, a loop that waits for the handler
   sees its change, for every test of the condition reads the variable
   afresh. The interrupt is requested every 40 instructions; interrupts are
   turned off at the first statement after the loop.
   irq-every: 40
   expect: ticks=1 seen=1 @irqs=1 @ie=0
*/
char ticks, seen;

char my_irq()
{
    ticks++;
    return 1;
}

void main()
{
    IRQ_ON;
    while (ticks == 0)
        ;
    IRQ_OFF;
    seen = ticks;
}
