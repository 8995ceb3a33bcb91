/* Under a cast, whose operand the optimizer leaves alone: the target's
   address is still computed once. */
char a[4];
char i;
char c;
void main()
{
    c = (char)(a[
        i = 1] |= 1);
}
