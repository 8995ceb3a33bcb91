/* A global int initialiser with nothing after the equals sign. */
int z = ;
