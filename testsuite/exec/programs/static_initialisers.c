/* Initial values of static variables live in the memory map only: the
   loader stores the listed ones (init: map below) and no code does. A
   static local is not in the map, so its initial value reaches nothing and
   it starts at 0.
   init: map
   expect: x=5 c=-3 u=0xBEEF first=1
*/
int x = 5;
char c = -3;
unsigned u = 0xBEEF;
int first;

int next()
{
    static int n = 7;
    n++;
    return n;
}

void main()
{
    first = next();
}
