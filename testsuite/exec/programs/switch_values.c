/* Switch selectors of every width and signedness: a negative case value on a
   signed char, values above 255 on an int, a char selector compared with a
   case constant that is widened to it, a continue inside a switch that goes
   to the loop around it, nested switches, and a default that collects every
   unmatched value.
   expect: neg=1 pos=2 other=3 wide=0x0701 uns=0x30 cont=11 nested=0x15 chr=2
*/
char neg, pos, other, uns, cont, nested, chr;
int wide;

char pick(char c)
{
    switch (c) {
    case -1:
        return 1;
    case 1:
        return 2;
    default:
        return 3;
    }
}

int wideCase(int v)
{
    switch (v) {
    case 0x100:
        return 0x0100;
    case -2:
        return 0x0600;
    case 2:
        return 0x0001;
    }
    return 0;
}

void main()
{
    int i;
    unsigned char u;
    neg = pick(-1);
    pos = pick(1);
    other = pick(2 + 5);
    wide = wideCase(0x100) + wideCase(-2) + wideCase(2) + wideCase(0x102);
    u = 200;
    switch (u) {
    case 200:
        uns = 0x10;
    case 100:
        uns = uns | 0x20;
        break;
    default:
        uns = 0xFF;
    }
    for (i = 0; i < 6; i++) {
        switch (i) {
        case 1:
        case 3:
            continue;
        }
        cont = cont + i;
    }
    switch (2) {
    case 2:
        switch (u) {
        case 200:
            nested = 0x05;
            break;
        default:
            nested = 0x0F;
        }
        nested = nested | 0x10;
        break;
    case 3:
        nested = 0x40;
    }
    switch ('b') {
    case 'a':
        chr = 1;
        break;
    case 'b':
        chr = 2;
        break;
    }
}
