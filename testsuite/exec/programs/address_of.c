/* Address-of used as a value loads the variable's address: a static
   variable's scratchpad address, a local's frame address; through it a
   pointer reads and writes the variable, also as a function argument.
   expect: got=5 x=9 viaarg=12 loc=33 wlo=0x34 whi=0x12
*/
char x, got, viaarg, loc, wlo, whi;
int w;

void set12(char *p)
{
    *p = 12;
}

void main()
{
    char l;
    char *p;
    x = 5;
    p = (char *)&x;
    got = *p;
    *p = 9;
    set12(&viaarg);
    p = (char *)&l;
    *p = 33;
    loc = l;
    w = 0x1234;
    p = (char *)&w;
    wlo = *p;
    whi = *(p + 1);
}
