/* Prefix and postfix increments and decrements, with values stored and one applied to an array
   element. */
char x;
int i;
char a[4];
char r;
void main()
{
    x++;
    ++i;
    --x;
    r = i--;
    r = ++a[x];
}
