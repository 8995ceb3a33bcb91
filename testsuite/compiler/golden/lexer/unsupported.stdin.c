/* A backquote given as an initialiser, read through standard input. */
int a = `;
