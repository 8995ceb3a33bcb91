/* main stores into an element chosen by a local index and copies an initialised global, next to a
   57-element array. */
int keep = 5; int r; char pad[57]; void main() { int i; i = 1; pad[i] = i + 1; r = keep; }
