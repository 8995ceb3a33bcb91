/* Postfix increments on pointers: *p++ reads the old element and moves one
   element on, two bytes for an int pointer; --p steps back.
   expect: sum=0x1236 lastc=3 back=0x1230 moved=3
*/
int w[3];
char c[3];
int sum, back;
char lastc, moved;

void main()
{
    int *q;
    char *p;
    char i;
    w[0] = 0x1230;
    w[1] = 2;
    w[2] = 4;
    c[0] = 1;
    c[1] = 2;
    c[2] = 3;
    q = w;
    for (i = 0; i < 3; i++)
        sum = sum + *q++;
    p = c;
    p++;
    p++;
    lastc = *p++;
    moved = p - c;
    --q;
    --q;
    --q;
    back = *q;
}
