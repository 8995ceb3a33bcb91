/* An increment of a cast with an assignment in it: refused as well. */
char a[4];
char i;
void main()
{
    ++(char)a[i = 1];
}
