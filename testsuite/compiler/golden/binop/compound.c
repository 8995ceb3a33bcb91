/* Compound assignments on a char, an int and a char-indexed array element, then a chained
   assignment. */
char x;
int i;
char a[4];
char k;
void main()
{
    x += 2;
    i -= x;
    i *= 3;
    x <<= 1;
    a[k] += 1;
    x = i = 5;
}
