/* Globals of twenty ints, twelve ints and one char, with an empty main. */
int a[20];
int b[12];
char c;
void main()
{
}
