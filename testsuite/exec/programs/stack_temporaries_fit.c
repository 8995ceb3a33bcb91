/* The data stack holds temporaries as well as frames: main holds its saved
   sE, i and the pushed value of i + 1, 5 bytes, and exactly 5 lie below the
   static storage (with one byte of pad more the compiler refuses it).
   init: map
   expect: r=5 keep=5 pad[1]=2 pad[0]=0 pad[2]=0
*/
int keep = 5; int r; char pad[55];
void main() { int i; i = 1; pad[i] = i + 1; r = keep; }
