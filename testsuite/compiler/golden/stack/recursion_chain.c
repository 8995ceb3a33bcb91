/* sum calls itself, which no count can bound; the chain main -> sum -> show
   holds no function twice and already needs more than there is. */
int total;
char pad[50];

void show(int v)
{
    int a, b, c;
    a = v;
    b = a;
    c = b;
    total = c;
}

int sum(int n)
{
    if (n == 0) {
        show(0);
        return 0;
    }
    return n + sum(n - 1);
}

void main()
{
    total = sum(3);
}
