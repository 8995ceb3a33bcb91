/* Static variables with initial values start with them: file-level
   variables and static locals alike.
   expect: x=5 c=-3 u=0xBEEF first=8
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
