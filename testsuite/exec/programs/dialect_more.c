/* The run-time examples of compiler/DIALECT.md from its parameter lists on,
   with the values that the page states: a parameter list of void takes one
   argument, which is evaluated and not passed; an empty one takes any, and
   evaluates none; the handler's result decides whether interrupts come back
   on.
   expect: r7=7 i7=1 r8=8 i8=1 ticks=2 seen=2 @irqs=2 @ie=0
*/
int i, r7, i7, r8, i8;
char ticks, seen;

int seven(void)
{
    return 7;
}

int eight()
{
    return 8;
}

char my_irq()
{
    ticks++;
    return ticks < 2;
}

void main()
{
    /* 12. Parameter lists */
    i = 0;
    r7 = seven(i++);
    i7 = i;
    r8 = eight(i++);
    i8 = i;

    /* 14. The interrupt handler: on again after the first request, off
       after the second, so the third waits */
    IRQ_ON;
    asm {
        OUTPUT  s0,FF
        OUTPUT  s0,FF
        OUTPUT  s0,FF
    }
    seen = ticks;
}
