/* An index in brackets with nothing before it to index. */
char x;
void main()
{
    x = [2];
}
