/* An array whose size is the variable n and not a constant. */
int n;
int r[n];
