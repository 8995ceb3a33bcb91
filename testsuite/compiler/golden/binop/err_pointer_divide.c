/* A pointer is no number: / (and %) are refused like *. */
char *p;
char c;
void main()
{
    c = p / 2;
}
