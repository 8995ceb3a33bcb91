/* An identifier longer than 31 characters, following a position marker. */
@gen.c:12:
int abcdefghijklmnopqrstuvwxyz_0123456789;
