/* A marker line with an empty name and number, followed by a stray $. */
int a;
@::
$
