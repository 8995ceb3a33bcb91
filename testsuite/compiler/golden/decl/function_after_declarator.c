/* A function definition that follows a variable in one comma-separated declaration. */
int x, f() {
}
