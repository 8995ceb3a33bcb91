/* A single int addition, with no multiplication or division. */
int i;
void main()
{
    i = i + i;
}
