/* Locals in nested blocks, declarations among statements, names hiding outer
   names, and break and continue out of blocks that declared locals: the data
   stack must come back to where it started after every loop (sF is read with
   inline assembler before and after each one).
   expect: sum=57 inner=7 outer=5 hidden=3 shadow=1 wsum=9 dsum=12 balanced=1 after=0x55AA
*/
int sum, inner, outer, hidden, shadow, wsum, dsum, after;
unsigned char sp0, sp1, sp2, sp3, balanced;

void main()
{
    char i;
    asm {
        STORE   sF, _sp0
    }
    for (i = 0; i < 10; i++) {
        char a;
        a = i;
        {
            int b;
            b = a * 2;
            if (i == 3)
                continue;
            if (i == 8)
                break;
            {
                char c[3];
                c[2] = 1;
                sum = sum + b + c[2];
            }
        }
    }
    asm {
        STORE   sF, _sp1
    }

    {
        int x;
        x = 5;
        {
            int x;
            x = 7;
            inner = x;
        }
        outer = x;
    }
    {
        int hidden_;
        hidden_ = 3;
        hidden = hidden_;
        {
            char hidden_;
            hidden_ = 1;
            shadow = hidden_;
        }
    }

    i = 0;
    while (i < 6) {
        int w;
        w = i;
        i++;
        if (w == 1) {
            char skip;
            skip = 1;
            continue;
        }
        {
            unsigned char t;
            t = w;
            wsum = wsum + t;
        }
        if (w == 4) {
            int stop;
            stop = 2;
            break;
        }
    }
    asm {
        STORE   sF, _sp2
    }

    i = 0;
    do {
        char d;
        d = i * 3;
        i++;
        if (d == 6) {
            int e;
            e = 0;
            continue;
        }
        dsum = dsum + d;
        if (i == 4)
            break;
    } while (1);
    asm {
        STORE   sF, _sp3
    }
    balanced = sp0 == sp1 && sp1 == sp2 && sp2 == sp3 && sp0 != 0;
    int last;
    last = 0x55AA;
    after = last;
}
