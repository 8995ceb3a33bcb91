/* The numbers 1 and 2 side by side, with no operator between them. */
int x;
void main()
{
    x = 1 2;
}
