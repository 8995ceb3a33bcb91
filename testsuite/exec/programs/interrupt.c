/* The interrupt wrapper. With interrupts on, main loads s0 to s5 and sD with
   known values and requests the interrupt (an OUTPUT to port FF); my_irq
   runs and clobbers registers, and the wrapper must give s0 to s5 and sD
   back. The low byte of my_irq's result decides the interrupt enable on
   return: 0 leaves interrupts off, so a second request stays pending until
   IRQ_ON lets it in. main's frame (sE, sF) must survive every interrupt.
   expect: r0=0x10 r1=0x11 r2=0x12 r3=0x13 r4=0x14 r5=0x15 rd=0x1D count=3
   expect: mid=2 ie1=1 @irqs=3 @ie=0 kept=7
*/
char r0, r1, r2, r3, r4, r5, rd;
char count, mid, result, ie1, kept;

char my_irq()
{
    int scratch;
    scratch = count * 3;
    count++;
    return result;
}

void main()
{
    char local;
    local = 7;
    result = 1;
    IRQ_ON;
    asm {
        LOAD    s0,10
        LOAD    s1,11
        LOAD    s2,12
        LOAD    s3,13
        LOAD    s4,14
        LOAD    s5,15
        LOAD    sD,1D
        OUTPUT  s0,FF
        STORE   s0,_r0
        STORE   s1,_r1
        STORE   s2,_r2
        STORE   s3,_r3
        STORE   s4,_r4
        STORE   s5,_r5
        STORE   sD,_rd
    }
    /* the handler returned 1: interrupts are on again */
    result = 0;
    asm {
        OUTPUT  s0,FF
    }
    ie1 = count;
    ie1 = ie1 - 1;
    /* the handler returned 0: this request waits */
    asm {
        OUTPUT  s0,FF
    }
    mid = count;
    IRQ_ON;
    kept = local;
}
