/* An assignment whose right side begins with a plus sign, following a position marker. */
@lib.h:9:int x;
void f() {
  x = + 1;
}
