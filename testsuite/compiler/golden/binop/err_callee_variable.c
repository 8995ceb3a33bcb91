/* Calls v, a local char variable, as though it were a function. */
void main()
{
    char v;
    v(1);
}
