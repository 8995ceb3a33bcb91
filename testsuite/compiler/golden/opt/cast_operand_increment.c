/* The operand of a cast is optimised only when its code is written; an
   increment there rewrites it into an assignment that holds the operand
   twice, and folding it must not destroy what the other place still holds. */
char a;
char *p;
void main() {
    a = (char)(++*&*p);
    a = (char)(++(1 + 2) + 1);
}
