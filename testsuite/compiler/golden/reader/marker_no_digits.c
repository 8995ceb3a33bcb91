/* A marker whose line part is letters instead of digits. */
@inc.h:xyz:int q;
$
