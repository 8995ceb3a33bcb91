/* A handler declared void has no result, yet the wrapper still tests the low
   byte of s2 when the handler returns: whatever the handler's last
   expression left there decides the interrupt enable. The postfix increment
   leaves the old count: 0 the first time, so interrupts stay off and the
   later requests wait; after IRQ_ON the waiting one comes in, leaves 1, and
   interrupts stay on.
   expect: count=2 seen=1 @irqs=2 @ie=1
*/
char count, seen;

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
    seen = count;
    IRQ_ON;
}
