/* A marker whose line part is a signed number after a space. */
@inc.h: -7:$
