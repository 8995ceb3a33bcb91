/* A small controller program: an interrupt counts ticks, main blinks a
   pattern and keeps a running product of the tick count. */
unsigned char ticks;
unsigned int product = 1;
const char step = 3;

char my_irq()
{
    ticks++;
    return 1;
}

unsigned int scale(unsigned int v, unsigned char k)
{
    return v * k;
}

void main()
{
    unsigned char pattern = 1;
    IRQ_ON;
    while (1) {
        asm {
            OUTPUT  s2, 01
        }
        pattern = pattern << 1;
        if (pattern == 0)
            pattern = 1;
        product = scale(product, ticks) / step;
        if (ticks > 200)
            break;
    }
    IRQ_OFF;
}
