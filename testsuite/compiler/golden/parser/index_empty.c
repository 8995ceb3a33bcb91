/* An index with nothing between its brackets. */
char a[3];
char x;
void main()
{
    x = a[];
}
