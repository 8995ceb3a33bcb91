/* Multiplies each pairing of signed and unsigned chars and of signed and unsigned ints, then a
   char by a sum, all into an int. */
unsigned char ua;
unsigned char ub;
char sa;
char sb;
unsigned int uc;
unsigned int ud;
int sc;
int sd;
int r;
void main()
{
    r = ua * ub;
    r = sa * ub;
    r = ua * sb;
    r = sa * sb;
    r = uc * ud;
    r = sc * ud;
    r = uc * sd;
    r = sc * sd;
    r = ua * (sb + 1);
}
