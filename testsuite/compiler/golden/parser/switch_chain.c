/* Two switches: one with a break, and one that falls through into default. */
char x, y;
void main() {
  switch (x) {
  case 1: y = 1; break;
  case 2: y = 2;
  }
  switch (x) {
  case 1: y = 3;
  default: y = 4;
  }
}
