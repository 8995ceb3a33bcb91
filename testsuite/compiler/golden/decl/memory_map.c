/* Globals, statics and consts with folded initialisers, arrays, prototypes, a definition and a
   static local in one program. */
int x = 5;
unsigned char u;
char *p;
int arr[4];
const int N = 5;
int after_const;
static int z = 2 + 3;
static int y = -1;
const int M = 4 * 2;
int q[2 * 4];
int f(int a);
int g(int, char *, char);
int f(int b) { return b; }
void main() { static char s; s = N + M; }
