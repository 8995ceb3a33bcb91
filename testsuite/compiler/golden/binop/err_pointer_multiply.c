/* Applies the compound multiply *= to an int pointer. */
int *p;
void main()
{
    p *= 2;
}
