/* Reads through int and char pointers, on their own and inside a sum. */
int *p;
char *q;
int i;
char c;
void main()
{
    i = *p;
    c = *q;
    i = i + *p;
}
