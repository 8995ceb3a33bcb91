/* So are the bitwise operators with a pointer. */
char *p;
char c;
void main()
{
    c = p & 1;
}
