/* A signed int multiplied by an unsigned int. */
int s;
unsigned int u;
void main()
{
    s = s * u;
}
