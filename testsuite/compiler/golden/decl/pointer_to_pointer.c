/* A global pointer to an int pointer. */
int **p;
