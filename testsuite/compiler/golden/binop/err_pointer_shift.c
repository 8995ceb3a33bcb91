/* A shift of a pointer is refused, at the line of the token after the
   operation. */
char *p;
char c;
void main()
{
    c = p
        >> 1
        ;
}
