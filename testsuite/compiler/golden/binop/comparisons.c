/* Exercises relational, equality and logical operators on char and int operands, storing each
   result in a char. */
char x;
char y;
int i;
int j;
char r;
void main()
{
    r = x < y;
    r = x <= y;
    r = x > y;
    r = x >= y;
    r = x == y;
    r = x != y;
    r = i < j;
    r = i <= j;
    r = i > j;
    r = i >= j;
    r = i == j;
    r = i != j;
    /* Here the right operand is a sum, not a plain variable. */
    r = x < (y + 1);
    r = x > (y + 1);
    r = x <= (y + 1);
    r = x >= (y + 1);
    r = i < (j + 1);
    r = i == (j + 1);
    /* By C rules each logical result is 0 or 1. */
    r = x || y;
    r = i || j;
    r = x && y;
    r = i && j;
}
