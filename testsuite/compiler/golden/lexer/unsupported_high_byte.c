/* An identifier that contains a non-ASCII letter. */
int a;
int é;
