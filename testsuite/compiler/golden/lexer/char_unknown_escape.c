/* A character constant that holds the escape \q. */
int a = '\q';
