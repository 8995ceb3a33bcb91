/* An interrupt handler that is only declared: the vector at 3FF jumps
   straight to _my_irq, which a file-level assembler block provides (it keeps
   its own registers and returns with interrupts enabled).
   expect: hits=2 kept=0x42 @irqs=2 @ie=1
*/
char hits, kept;

char my_irq();

asm {
_my_irq:
        FETCH   sC,_hits
        ADD     sC,01
        STORE   sC,_hits
        RETURNI ENABLE
}

void main()
{
    IRQ_ON;
    asm {
        LOAD    s2,42
        OUTPUT  s2,FF
        OUTPUT  s2,FF
        STORE   s2,_kept
    }
}
