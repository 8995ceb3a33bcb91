/* Forty compound assignments, each in the index of the next: the first one
   that holds another is refused, before anything is written. */
char a[4];
char i;
void main()
{
    a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[a[i] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9] += 9;
}
