/* The index of a compound assignment's target increments: refused, since
   the target is computed for the read and again for the store. */
char a[4];
char i;
void main()
{
    a[i++] += 1;
}
