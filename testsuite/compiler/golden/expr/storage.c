/* Copies between globals, parameters, locals and a local array inside a function that main calls. */
int s;
char t;
void f(int p, char q)
{
    char l;
    int m;
    char a[4];
    l = t;
    s = p;
    q = l;
    m = s;
    l = a;
    l = a;
}
void main()
{
    f(1, 2);
}
