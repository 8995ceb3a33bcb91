/* A character constant that holds two characters, ab. */
int a = 'ab';
