/* Locals declared in case bodies inside their own braces: each case entered
   in turn, left by break and by falling into the next case, must leave the
   data-stack pointer where the switch found it; checked over many turns of
   the loop around the switch, with sF read before and after.
   expect: total=550 balanced=1 lastsel=3
*/
int total;
unsigned char sp0, sp1, balanced, lastsel;

void main()
{
    int n;
    asm {
        STORE   sF,_sp0
    }
    for (n = 0; n < 100; n++) {
        switch (n & 3) {
        case 0: {
            char a;
            a = 1;
            total = total + a;
            break;
        }
        case 1: {
            int b;
            b = 2;
            total = total + b;
        }
        case 2: {
            char c[3];
            c[1] = 3;
            total = total + c[1];
            if (n & 0x80)
                break;
            {
                int d;
                d = 4;
                total = total + d;
            }
            break;
        }
        default: {
            int e;
            e = 5;
            total = total + e;
            lastsel = n & 3;
        }
        }
    }
    asm {
        STORE   sF,_sp1
    }
    balanced = sp0 == sp1;
}
