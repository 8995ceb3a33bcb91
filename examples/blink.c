/* A small controller program: an interrupt counts ticks, main walks a lit
   bit across the LEDs on port 01 and keeps a weighted sum of the ticks. */
unsigned char ticks;
unsigned char leds;
unsigned int weighted = 1;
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
    leds = 1;
    IRQ_ON;
    while (1) {
        asm {
            FETCH   s0, _leds
            OUTPUT  s0, 01
        }
        leds = leds << 1;
        if (leds == 0)
            leds = 1;
        weighted += scale(ticks, step) / 2;
        if (ticks > 200)
            break;
    }
    IRQ_OFF;
}
