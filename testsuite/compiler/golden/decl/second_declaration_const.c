/* The name N declared first as a plain int, then again as a const. */
int N;
const int N = 3;
