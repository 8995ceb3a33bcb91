/* A cast is no element to store into: its target with a call in it is still
   refused, before anything is written. */
char a[4];
char g();
void main()
{
    (char)a[g()] += 1;
}
