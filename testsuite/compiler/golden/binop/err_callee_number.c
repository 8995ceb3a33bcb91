/* Applies a call to the literal 5, which is not a function. */
void main()
{
    5(3);
}
