/* Constant shifts of chars and ints, with counts of 8 on a char and 9 and 17 on an int. */
char x;
int i;
void main()
{
    x = x << 3;
    i = i << 2;
    x = x >> 2;
    i = i >> 9;
    x = x << 8;
    i = i >> 17;
}
