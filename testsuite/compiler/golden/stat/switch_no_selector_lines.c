/* A switch with empty parentheses spread over several lines, followed by a later statement. */
char x;
void main()
{
    switch ()
    {
    case 1:
        x = 1;
    }

    x = 2;
}
