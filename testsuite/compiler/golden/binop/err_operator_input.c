/* Indexes the array a with nothing between the brackets, inside an assignment. */
char a[3];
char x;
void main()
{
    x = a[];
}
