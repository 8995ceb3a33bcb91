
/* An empty character constant on the second line, read through standard input. */
int a = '';
