/* A cast is no target even when it holds nothing but a variable. */
int x;
void main()
{
    (char)x += 1;
}
