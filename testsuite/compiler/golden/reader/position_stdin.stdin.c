/* A stray $ after a blank line, read through standard input. */
int a;

$
