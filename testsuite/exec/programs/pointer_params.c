/* Pointers as parameters and locals: a function fills an int array through
   a pointer parameter, another sums a local array passed by its address,
   stores go through *p for both widths and through computed addresses, and
   prefix increments and compound assignments work on dereferenced targets.
   expect: w[0]=100 w[1]=200 w[2]=300 w[3]=0x7FFF total=600 bytes=0x0F incs=3
   expect: cmp=7 viaq=-3 back=44
*/
int w[4];
int total, viaq;
char bytes, incs, cmp, back;

void fill(int *p, char n, int step)
{
    int v;
    v = step;
    while (n) {
        *p = v;
        p = p + 1;
        v = v + step;
        n--;
    }
}

int sum(int *p, char n)
{
    int s;
    s = 0;
    while (n) {
        s += *p;
        p = p + 1;
        n = n - 1;
    }
    return s;
}

char orAll(char *p, char n)
{
    char r;
    char *end;
    r = 0;
    end = p + n;
    while (p < end) {
        r = r | *p;
        p = p + 1;
    }
    return r;
}

void main()
{
    char local[4];
    int *q;
    char *c;
    fill(w, 3, 100);
    w[3] = 0x7FFF;
    total = sum(w, 3);
    local[0] = 1;
    local[1] = 2;
    local[2] = 4;
    local[3] = 8;
    bytes = orAll(local, 4);
    c = local;
    ++*c;
    *c += 1;
    incs = local[0];
    cmp = *(c + 1) + *(c + 2) + 1;
    q = w + 3;
    *q = -3;
    viaq = w[3];
    w[3] = 0x7FFF;
    c = local + 3;
    *c = 44;
    back = local[3];
}
