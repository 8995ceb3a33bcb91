/* A global array of four char pointers. */
char *p[4];
