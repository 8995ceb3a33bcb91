/* Pre-decrements the byte reached through the assignment p = q inside the target. */
char b[2];
char *p;
char *q;
void main()
{
    q = b;
    --*(p = q);
}
