/* A statement that starts with an index in brackets and has no array. */
char a[3];
char i;
void main()
{
    i = 1;
    [i] -= 5;
}
