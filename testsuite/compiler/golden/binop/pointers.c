/* Pointer plus or minus numbers and sums, pointer differences, comparisons, a logical and, and a
   cast zero. */
int *p;
int *q;
char *s;
char *t;
int i;
char c;
void main()
{
    p = p + 1;
    p = 1 + p;
    p = p - i;
    c = q - p;
    c = t - s;
    s = s + (c + 1);
    p = p - (c + 1);
    c = p == q;
    c = p < q;
    c = s && t;
    p = (int *)0;
}
