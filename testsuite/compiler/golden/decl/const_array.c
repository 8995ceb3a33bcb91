/* A const int array of three elements, with no initialiser. */
const int t[3];
