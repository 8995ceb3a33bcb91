/* The index of a compound assignment's target increments: the address is
   computed once and waits on the data stack through the read and the store. */
char a[4];
char i;
void main()
{
    a[i++] += 1;
}
