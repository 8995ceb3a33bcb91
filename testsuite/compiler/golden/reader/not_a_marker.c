/* A line that starts with @ but holds only one colon. */
int a;
@only:one colon
