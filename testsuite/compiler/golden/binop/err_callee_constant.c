/* Applies a call to N, which is a const int and not a function. */
const int N = 2;
void main()
{
    N(1);
}
