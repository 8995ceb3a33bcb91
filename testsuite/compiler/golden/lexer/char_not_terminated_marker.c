/* A position marker naming m.c, followed by a two-character constant. */
@m.c:5:
int a = 'ab';
