/* A global declared with the type long. */
long a;
