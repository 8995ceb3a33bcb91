/* An int array declared with nothing between its brackets. */
int r[];
