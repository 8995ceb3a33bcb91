/* Static locals keep their values between calls and live below the
   file-level variables; two functions' statics with the same name are
   separate; a static local is not reset by a call. The initial value of a
   static is only listed in the memory map (nothing stores it), so the
   counters start from the scratchpad's power-up zero.
   expect: first=1 third=3 other=10 total=34 arr=6
*/
int first, third, other, total, arr;

int count()
{
    static int n;
    n = n + 1;
    return n;
}

int countTens()
{
    static int n;
    n += 10;
    return n;
}

char accumulate(char v)
{
    static char hist[4];
    static char pos;
    hist[pos] = v;
    pos = (pos + 1) & 3;
    return hist[0] + hist[1] + hist[2] + hist[3];
}

void main()
{
    first = count();
    count();
    third = count();
    other = countTens();
    countTens();
    total = countTens() + count();
    accumulate(1);
    accumulate(2);
    arr = accumulate(3);
}
