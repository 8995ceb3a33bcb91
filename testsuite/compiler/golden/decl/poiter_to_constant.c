/* A global pointer to const int. */
const int *p;
