/* An if with an else-if chain that ends in an empty else, then a do-while. */
int a;
void main() {
  if (a) a = 1;
  else if (a == 2) a = 3;
  else ;
  do a = a - 1; while (a);
}
