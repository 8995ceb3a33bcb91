/* A chain of calls that fills the data stack exactly: main -> f1 -> f2 ->
   f3, four int locals each, an int argument for each call, and in f3 a
   signed division that saves sD on the stack at its deepest point: 43
   bytes, and 43 lie below the static storage.
   init: map
   expect: keep=5 out=-3 pad[0]=0 pad[9]=0
*/
int keep = 5;
int out;
char pad[17];

void f3(int x)
{
    int a, b, c, d;
    a = x;
    b = 2;
    c = 256;
    d = -2;
    out = (a + b) / d;
}

void f2(int x)
{
    int a, b, c, d;
    a = x;
    b = 2;
    c = 256;
    d = 4;
    f3(a + b);
}

void f1(int x)
{
    int a, b, c, d;
    a = x;
    b = 2;
    c = 256;
    d = 4;
    f2(a);
}

void main()
{
    int a, b, c, d;
    a = 2;
    b = 2;
    c = 256;
    d = 4;
    f1(a);
}
