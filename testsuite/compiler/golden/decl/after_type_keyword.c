/* One declaration with two type keywords, int and float. */
int float x;
