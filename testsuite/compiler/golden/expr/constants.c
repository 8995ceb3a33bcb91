/* Assigns 300, 70000 and minus one to an int, and minus one and 255 to a char. */
int i;
char c;
void main()
{
    i = 300;
    c = -1;
    i = 70000;
    i = -1;
    c = 255;
}
