/* Pre-increments an int element whose index post-increments k. */
int w[4];
char k;
void main()
{
    ++w[k++];
}
