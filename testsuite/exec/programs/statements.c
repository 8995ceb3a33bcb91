/* Every statement: if/else chains, while, do/while, for with three and with
   two parts, break and continue in each loop, switch with fall-through,
   default and an unmatched selector, nested loops, return from inside a loop.
   expect: ifs=0x2D wsum=55 dsum=10 fsum=20 f2=5 brk=4 cont=25 dcont=9
   expect: sw=0x1F3 nomatch=0 nested=31 found=7 neverrun=0 bodyonce=1 sw2=3
*/
int ifs, wsum, dsum, fsum, f2, brk, cont, dcont, sw, nomatch, nested, found, neverrun, bodyonce, sw2;
int i, j;

char classify(int v)
{
    if (v < 10)
        return 1;
    else if (v < 100)
        return 2;
    else
        return 3;
}

int firstMultiple(int step)
{
    int k;
    for (k = 1; k < 100; k++)
        if (k % step == 0)
            return k;
    return 0;
}

void main()
{
    /* if without else, else-if chains, false conditions of both widths */
    ifs = 0;
    if (classify(5) == 1) ifs = ifs | 0x01;
    if (classify(50) == 2) ifs = ifs | 0x04;
    if (classify(500) == 3) ifs = ifs | 0x08;
    if (i) ifs = ifs | 0x10; else ifs = ifs | 0x20;
    if ((char)256) ifs = ifs | 0x40;
    if (i == 0) ifs = ifs | 0x01;

    i = 0;
    while (i <= 10) {
        wsum = wsum + i;
        i++;
    }

    i = 0;
    do {
        dsum = dsum + i;
        i++;
    } while (i < 5);

    for (i = 0; i < 5; i++)
        fsum = fsum + 4;

    i = 0;
    for (i < 5; i++)
        f2 = f2 + 1;

    for (i = 0; ; i++) {
        if (i == 4) break;
        brk++;
    }

    for (i = 0; i < 10; i++) {
        if (i & 1) continue;
        cont = cont + i;
    }
    cont = cont + 5;

    i = 0;
    do {
        i++;
        if (i == 3) continue;
        dcont++;
    } while (i < 10);

    for (i = 0; i < 5; i++) {
        switch (i) {
        case 0:
            sw = sw | 0x001;
        case 1:
            sw = sw | 0x002;
            break;
        case 3:
            sw = sw | 0x010;
            break;
        default:
            sw = sw | 0x1E0;
        }
    }
    switch (j + 7) {
    case 1:
        nomatch = 1;
    case 2:
        nomatch = 2;
    }

    for (i = 0; i < 4; i++)
        for (j = 0; j < 4; j++) {
            if (j > i) break;
            nested = nested + i + j;
        }
    nested = nested + 1;

    found = firstMultiple(7);
    while (0) neverrun = 1;
    do bodyonce++; while (0);

    switch (300) {
    case 44: sw2 = 1; break;
    case 300: sw2 = 3; break;
    default: sw2 = 2;
    }
}
