/* Stores through char and int pointers, an array, pointer offsets, an element and a constant
   address. */
char *p;
int *ip;
char a[4];
char v;
int w;
void main()
{
    *p = 5;
    *a = v;
    a[0] = v;
    *(p + 1) = v;
    *(ip + 1) = w;
    *ip = v;
    *5 = v;
}
