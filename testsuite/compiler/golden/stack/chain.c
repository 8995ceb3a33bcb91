/* Four functions called in a chain from main, each holding four int locals, next to an initialised
   global and a twenty-int array. */
int keep = 5;
int pad[20];

void f3()
{
    int a, b, c, d;
    a = 1;
    b = 2;
    c = 256;
    d = 4;
}

void f2()
{
    int a, b, c, d;
    a = 1;
    b = 2;
    c = 256;
    d = 4;
    f3();
}

void f1()
{
    int a, b, c, d;
    a = 1;
    b = 2;
    c = 256;
    d = 4;
    f2();
}

void main()
{
    int a, b, c, d;
    a = 1;
    b = 2;
    c = 256;
    d = 4;
    f1();
}
