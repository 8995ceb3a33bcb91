/* Exercises arithmetic, bitwise and comma operators mixing char, unsigned char and int operands. */
char c;
int i;
unsigned char u;
void main()
{
    i = c + 300;
    i = i + c;
    i = i - c;
    i = c - (i + 1);
    c = c & u;
    i = i | c;
    i = i ^ 255;
    c = c, i;
}
