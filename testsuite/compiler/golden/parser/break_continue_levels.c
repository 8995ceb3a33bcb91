/* break and continue across a nested while, for and switch, each holding locals. */
int i;
void main() {
  while (i) {
    char a;
    for (;;) {
      int b;
      if (i) continue;
      break;
    }
    switch (i) {
    case 1: {
      char c;
      continue;
    }
    }
  }
}
