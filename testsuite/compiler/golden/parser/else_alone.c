/* An else with no if before it. */
void f() {
  else ;
}
