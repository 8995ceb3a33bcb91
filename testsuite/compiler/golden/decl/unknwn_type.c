/* A global int followed by IRQ_ON standing alone at file level. */
int a;
IRQ_ON;
