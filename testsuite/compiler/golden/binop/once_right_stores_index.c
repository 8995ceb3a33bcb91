/* Compound subtraction into l[k], whose right side post-increments the index k. */
void main()
{
    char l[3];
    char k;
    l[k] -= k++;
}
