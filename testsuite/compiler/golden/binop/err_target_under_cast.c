/* Under a cast, and reported at the line of the assignment in the target. */
char a[4];
char i;
char c;
void main()
{
    c = (char)(a[
        i = 1] |= 1);
}
