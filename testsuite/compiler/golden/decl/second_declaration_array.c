/* The name a declared first as an int, then as an int array. */
int a;
int a[3];
