/* break and continue from case bodies with locals, inside a loop whose body
   has locals of its own: continue frees both levels and goes to the loop's
   step, break leaves only the switch. The data-stack pointer is compared
   before and after many turns, and a local declared after the loop must
   still read back what was stored.
   expect: steps=60 tail=30 cases=45 balanced=1 after=0x4321
*/
int steps, tail, cases, after;
unsigned char sp0, sp1, balanced;

void main()
{
    int n;
    asm {
        STORE   sF,_sp0
    }
    for (n = 0; n < 60; n++) {
        int t;
        t = n;
        steps++;
        switch (t & 1) {
        case 0: {
            char x[2];
            x[1] = 1;
            cases = cases + x[1];
            continue;
        }
        case 1: {
            int y;
            y = 0;
            if (n < 30)
                break;
            cases = cases + y;
            break;
        }
        }
        tail++;
    }
    asm {
        STORE   sF,_sp1
    }
    balanced = sp0 == sp1;
    cases = cases + 15;
    int last;
    last = 0x4321;
    after = last;
}
