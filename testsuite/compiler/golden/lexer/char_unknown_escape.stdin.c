/* The escape \z in a character constant, read through standard input. */
int a = '\z';
