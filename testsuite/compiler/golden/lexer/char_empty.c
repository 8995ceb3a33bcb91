/* A character constant with nothing between its quotes. */
int a = '';
