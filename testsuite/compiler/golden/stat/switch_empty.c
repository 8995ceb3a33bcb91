/* A switch on a char whose body is empty. */
char x;
void main() { switch (x) {} }
