/* Addresses of a global and a local cast to int, and an address plus one. */
int i;
int w;
void main()
{
    int j;
    w = (int)&i;
    w = (int)&j;
    w = &i + 1;
}
