/* Division, remainder and multiplication across signed and unsigned chars and ints. */
int si;
unsigned int ui;
char sc;
unsigned char uc;
int r;
void main()
{
    r = si / si;
    r = sc % uc;
    r = sc * sc;
    r = uc * uc;
    r = ui * si;
    r = ui * ui;
}
