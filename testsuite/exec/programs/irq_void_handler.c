/* A handler declared void has no result to decide the interrupt enable on
   return; interrupts were on when it was entered, so they must be on again
   afterwards, whatever the handler's last expression left in s2. Here the
   handler's postfix increment leaves the old count (0 the first time).
   expect: count=3 @irqs=3 @ie=1
*/
char count;

void my_irq()
{
    count++;
}

void main()
{
    IRQ_ON;
    asm {
        OUTPUT  s0,FF
        OUTPUT  s0,FF
        OUTPUT  s0,FF
    }
}
