/* A marker before a declaration, then an @ inside an initialiser. */
int a;
@lib.c:100:int y;
int z = @;
