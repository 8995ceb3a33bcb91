/* Assigns a new value to N, which is declared const. */
const int N = 4;
void main()
{
    N = 3;
}
