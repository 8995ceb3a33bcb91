/* Negates a char pointer and stores the result back into it. */
char *p;
void main()
{
    p = -p;
}
