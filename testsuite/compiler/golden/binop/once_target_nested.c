/* Forty compound assignments, each in the index of the next: every one that
   holds another computes its address once, so each level adds the same code. */
char a[4];
char i;
void main()
{
    a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[i] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9;
}
