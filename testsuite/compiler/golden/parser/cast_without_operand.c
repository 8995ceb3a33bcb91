/* A cast to unsigned char followed only by the semicolon on the next line. */
int x;
void f() {
  x = (unsigned char)
    ;
}
